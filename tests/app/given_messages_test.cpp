// The texts the main window and its dialogs build in code, in French, Spanish and English,
// as they are given word for word: a table of what each action shows in each language.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <functional>
#include <string>

#include "app/image_window.h"
#include "app/line_editor.h"
#include "app/translation_form.h"
#include "app/main_window.h"
#include "app_support.h"
#include "engine/engine.h"
#include "platform/qtext.h"

using platform::FromQ;
using platform::ToQ;

namespace {

using Three = std::array<std::string, 3>;  // French, Spanish, English

// Builds n copies of "0:", each a field holding 0 followed by its separator; Zeros(30) gives the
// 60-character run that fills fields 1 to 30 of a line, and Zeros(0) gives an empty string.
std::string Zeros(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "0:";
  return s;
}

// Returns an empty string when no message was recorded, so a row whose action shows no message
// compares "" with its expectation instead of reading past the end of the list.
std::string LastMessageText(RunningProgram& p) {
  return p.messages.entries.empty() ? std::string() : p.messages.entries.back().text;
}

TEST(GivenMessages, EveryCodeBuiltTextInItsThreeLanguages) {
  RunningProgram p;
  TChild& w = p.w();
  // The name the statuses and the caption quote: the window's current pack file when one is set,
  // else the default pack file in dir_dat.
  const std::string pack = w.PackFileName.empty() ? dir_dat + "cd3d_packperso.dat" : w.PackFileName;
  // An empty pack file gives the POV generation rows no lines to process, which is why "files
  // generated" expects a count of 0.
  const std::string emptyPack = p.tree.root / "3D/vide.dat";
  testing_support::WriteFile(emptyPack, "");
  const std::string povFolder = p.tree.root / "pov/";
  std::filesystem::create_directories(povFolder);
  // A real 4 x 3 picture, so the image dialog's "picture found" row has a file to show; the test
  // stops if it cannot be saved.
  const std::string picture = p.tree.root / "3D/PIC_TEST.png";
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(ToQ(picture)));
  // Field 0 is "DIL8", fields 1 to 30 hold 0, field 31 is the macro "TEST(", and fields 32 and 33
  // are "de" and "fr", with 33 separators in all. A scene named after the macro drops its "(",
  // which gives the "TEST.pov" the "scene written" row expects.
  const std::string goodLine = "DIL8:" + Zeros(30) + "TEST(:de:fr";

  // Each row pairs a label for failure output, the expected text per language (indexed by language
  // minus 1) and an action returning what the window shows. The lambdas capture by reference, so
  // they act on the live window each time the loop calls them, in declaration order, and state
  // left by one row carries into the next.
  const struct {
    const char* what;
    Three expected;
    std::function<std::string()> shown;
  } rows[] = {
      {"success status", {"Succès: x", "Satisfactoriamente: x", "Success: x"},
       [&] {
         // Code 0 gives the success prefix and code 1 the failure prefix, as the next row shows
         // for the same text.
         w.ShowStatus(0, "x");
         return p.Status();
       }},
      {"failure status", {"Echec: x", "Fallado: x", "Failed: x"},
       [&] {
         w.ShowStatus(1, "x");
         return p.Status();
       }},
      {"read", {"Succès: Lecture: " + pack, "Satisfactoriamente: Lectura: " + pack, "Success: Read: " + pack},
       [&] {
         w.OpenPackFile(pack);
         return p.Status();
       }},
      {"caption",
       {"Pakvue - Analyse et visualisation des modèles 3D [ " + pack + " ]",
        "Pakvue - Analiza y visualiza modelos EAGLE3D & circadel [ " + pack + " ]",
        "Pakvue - Pack file management [ " + pack + " ]"},
       [&] {
         w.OpenPackFile(pack);
         return FromQ(w.windowTitle());
       }},
      {"hint", {"Double clicquer pour éditer", "Double click for edition", "Double click for edition"},
       [&] {
         w.OpenPackFile(pack);
         // The first line is selected and shown with the hint flag, so the status holds the hint
         // alone, with no success or failure prefix.
         w.SelectIndex(0);
         w.ShowLine(true);
         return p.Status();
       }},
      {"no line selected",
       {"Echec: Aucune ligne sélectionnée", "Fallado: Ninguna línea seleccionada", "Failed: no line selected"},
       [&] {
         w.OpenPackFile(pack);
         // Index -1 leaves no line selected, so BtnL1Click reports that no line is selected.
         w.SelectIndex(-1);
         w.BtnL1Click();
         return p.Status();
       }},
      {"not modified",
       {"Echec: [14] Angle de correction (axe Y): non modifié",
        "Fallado: [14] Corrección del angulo  ( eje Y ): No modificado",
        "Failed: [14] Correctoin angle  (Y axis ): not modified"},
       [&] {
         // "a:b" has too few fields, so field 14 cannot be set and the status names the field by
         // its number, [14], as not modified.
         w.Edit_pack->setText(QStringLiteral("a:b"));
         w.SetLineField(14, "90");
         return p.Status();
       }},
      {"comment cleared",
       {"Succès: [33] Commentaires de boitier ( Anglais ou Francais )=[vide]",
        "Satisfactoriamente: [33] Comentario del Paquete ( Español, Ingles, Frances)=[nothing]",
        "Success: [33] Package comment ( English or French )=[nothing]"},
       [&] {
         // With a complete line in the edit box, Button22Click empties the comment field [33], and
         // the status shows the emptied value as "[vide]" or "[nothing]".
         w.Edit_pack->setText(ToQ(goodLine));
         w.Button22Click();
         return p.Status();
       }},
      {"no thumbnail", {"Images non trouvée: ", "Imagen no encontrado: ", "Images not found: "},
       [&] {
         // No thumbnail exists for this macro, so the label's text ends just after its colon.
         w.Edit_Image->setText(QStringLiteral("NOTHING_HERE("));
         w.ShowModelImage();
         return FromQ(w.Lab3D1->text());
       }},
      {"blank line",
       {"Fichier_CPS:" + Zeros(30) + "Macro_PovRay:Info_DE:Info_FR ",
        "PackName:" + Zeros(30) + "Macro-PovrayName:DEinfo:SPN-ENG-FRInfo ",
        "PackName:" + Zeros(30) + "Macro-PovrayName:DEinfo:SPN-ENG-FRInfo "},
       [&] {
         // Button27Click fills the edit box with a blank template: the field titles around thirty
         // "0:" fields, ending in a space.
         w.Button27Click();
         return FromQ(w.Edit_pack->text());
       }},
      {"empty search", {"Le texte à chercher est vide !", "El texto a buscar esta vacio !", "The text to find is empty !"},
       [&] {
         w.CBBCherche->setEditText(QString());
         w.SBChercheClick();
         return LastMessageText(p);
       }},
      {"end of file", {"zzqq: Fin du fichier atteinte.", "zzqq: Fin del archivo", "zzqq: End of file."},
       [&] {
         // "zzqq" is in no line of the pack, so the search runs to the end and its message starts
         // with the searched text.
         w.OpenPackFile(pack);
         w.CBBCherche->setEditText(QStringLiteral("zzqq"));
         w.SBChercheClick();
         return LastMessageText(p);
       }},
      {"all files question",
       {"Générer TOUS les fichiers POV de ce fichier Pack ?", "Generar TODOS los archivos POV de este archivo paquete ?",
        "Make ALL Pov file ?"},
       [&] {
         w.OpenPackFile(emptyPack);
         // The question is declined, then the answer is set back to yes so later rows and later
         // languages get the default again.
         p.messages.answer = false;
         w.BtnPov3Click();
         p.messages.answer = true;
         return LastMessageText(p);
       }},
      {"files generated",
       {"Succès: Nombre de fichiers POV générés: 0", "Satisfactoriamente: Numero de los archivos POV generados: 0",
        "Success: Number of Pov files: 0"},
       [&] {
         w.OpenPackFile(emptyPack);
         p.messages.answer = false;
         w.BtnPov3Click();
         p.messages.answer = true;
         return p.Status();
       }},
      {"destination prompt",
       {"Dossier de destination des fichiers POV à générer:", "Folder de destino de los ficheros POV a generar:",
        "POV generated file path:"},
       [&] {
         w.OpenPackFile(emptyPack);
         // One empty answer is queued for the folder dialog; the row reads the title the
         // translation form holds for that dialog in the current language.
         p.dialogs.answers = {""};
         w.BtnPov3Click();
         return FTrad->locBrowseForFolder.Title;
       }},
      {"scene written",
       {"Succès: Création du fichier: " + povFolder + "TEST.pov",
        "Satisfactoriamente: Creando el archivo: " + povFolder + "TEST.pov",
        "Success: Creating file: " + povFolder + "TEST.pov"},
       [&] {
         // With RBNom2 checked, the scene takes the macro's name: "TEST(" becomes povFolder +
         // "TEST.pov".
         w.RBNom2->setChecked(true);
         w.GeneratePovFile(goodLine, povFolder, true);
         return p.Status();
       }},
      {"scene without package",
       {"Echec: Fichier POV créé, mais sans boitier", "Fallado: Archivo POV creado, pero sin paquete",
        "Failed: POV file created, but without package"},
       [&] {
         // RBnom1 with the two-field line "a:b" writes a scene without its package. RBNom2 is
         // checked again so the rows after this one name scenes after the macro.
         w.RBnom1->setChecked(true);
         w.GeneratePovFile("a:b", povFolder, true);
         w.RBNom2->setChecked(true);
         return p.Status();
       }},
      {"no introduction scene",
       {"Echec: Fichier non trouvé: " + povFolder + "Pakvue_Introduction.pov",
        "Fallado: Archivo no encontrado: " + povFolder + "Pakvue_Introduction.pov",
        "Failed: File not found: " + povFolder + "Pakvue_Introduction.pov"},
       [&] {
         // dir_inc points for a moment at povFolder, which holds no Pakvue_Introduction.pov, so
         // generation fails and names that path; it is restored before returning so later rows and
         // languages use the original folder.
         const std::string saved = dir_inc;
         dir_inc = povFolder;
         w.GeneratePovFile(goodLine, povFolder, true);
         dir_inc = saved;
         return p.Status();
       }},
      {"picture not found",
       {"Non trouvé: /nowhere/X (.bmp, .gif, .jpg, .png)", "No encontrado: /nowhere/X (.bmp, .gif, .jpg, .png)",
        "Not found: /nowhere/X (.bmp, .gif, .jpg, .png)"},
       [&] {
         TDlg100 d(&w);
         // The dialog strips the extension and lists the ones it tried: "/nowhere/X.png" shows as
         // "/nowhere/X (.bmp, .gif, .jpg, .png)".
         d.ImageName = "/nowhere/X.png";
         d.show();
         return FromQ(d.Label2->text());
       }},
      {"picture found", {"Image: " + picture, "Imagen : " + picture, "Image: " + picture},
       [&] {
         TDlg100 d(&w);
         d.ImageName = picture;
         d.show();
         return FromQ(d.Label2->text());
       }},
      {"line editor, bad line", {"Ligne d'association incorrecte", "linea no correct", "not correct line"},
       [&] {
         TDlg101 d(&w);
         // The two-field line "a:b" makes the line editor report an incorrect line in LabInfo.
         d.Line = "a:b";
         d.show();
         return FromQ(d.LabInfo->text());
       }},
      {"line editor, Circadel note", {"* Eagle seulement, ignoré par Circadel", "* Sólo Eagle", "* Eagle only"},
       [&] {
         TDlg101 d(&w);
         d.Line = goodLine;
         // Soft 0 with a complete line puts the Eagle-only note in LabelInfo.
         d.Soft = 0;
         d.show();
         return FromQ(d.LabelInfo->text());
       }},
  };
  // Button l - 1 selects language l (1 French, 2 Spanish, 3 English); the assertion checks the
  // click set TriMessage.Langue before any row runs.
  QRadioButton* buttons[] = {w.RB_FR, w.RB_ES, w.RB_EN};
  for (int l = 1; l <= 3; ++l) {
    QTest::mouseClick(buttons[l - 1], Qt::LeftButton);
    ASSERT_EQ(TriMessage.Langue, l);
    for (const auto& row : rows) EXPECT_EQ(row.shown(), row.expected[l - 1]) << row.what << " in language " << l;
  }
}

TEST(GivenMessages, ThePovrayAdviceInItsThreeLanguages) {
  RunningProgram p;
  TChild& w = p.w();
  // The opening, the naming of the configuration file and the line to add keep their given
  // words; what told Windows users what to do is worded for Linux now (see
  // MainWindowNotices). The Spanish "ha sido adherida" said the line had been added, which
  // is false: it reads "a añadir".
  const Three opening = {"Ces 2 dossiers sont différents: ", "Estos dos directories son diferentes: ",
                         "These 2 directorys are different: "};
  const Three configurationFile = {"\rau fichier de configuration de PovRay: \r",
                                   "\rEn la línea de configuración de POV-Ray: \r",
                                   "\rin the file of configuration of PovRay: \r"};
  const Three lineToAdd = {"Ligne à ajouter: Library_Path=", "Línea a añadir: Library_Path=",
                           "Line to be added: Library_Path="};
  QRadioButton* buttons[] = {w.RB_FR, w.RB_ES, w.RB_EN};
  for (int l = 1; l <= 3; ++l) {
    QTest::mouseClick(buttons[l - 1], Qt::LeftButton);
    // Cleared so that the advice is the only entry and can be read at index 0.
    p.messages.entries.clear();
    w.ShowPovrayIniAdvice();
    ASSERT_EQ(p.messages.entries.size(), 1u);
    const std::string text = p.messages.entries[0].text;
    const std::string l2 = FromQ(w.LabDir2->text()), l5 = FromQ(w.LabDir5->text());
    // Checks with rfind at position 0 that the text starts with the opening, then each directory
    // label and path on its own CR-ended line, then a blank line.
    EXPECT_EQ(text.rfind(opening[l - 1] + "\r-" + l2 + ": " + dir_inc + "\r-" + l5 + ": " + Dir_FsPOV + "\r\r", 0), 0u)
        << text;
    // The path is quoted without dir_inc's last character: for "/x/inc/" the text searched ends in
    // Library_Path="/x/inc".
    EXPECT_NE(text.find(lineToAdd[l - 1] + "\"" + dir_inc.substr(0, dir_inc.size() - 1) + "\""), std::string::npos)
        << text;
    // The configuration file's name must follow its phrase, ending in a period.
    EXPECT_NE(text.find(configurationFile[l - 1] + PovrayUserConfigFile() + "."), std::string::npos) << text;
  }
}

}  // namespace
