// The texts the engine builds in code, in French, Spanish and English, as they are given
// word for word (misspellings and double blanks included): tables, so that none drifts.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/pack_line_codec.h"
#include "engine/scene_text.h"
#include "option_answers.h"
#include "platform/sysinfo.h"
#include "test_support.h"

namespace {

using Three = std::array<const char*, 3>;  // French, Spanish, English

// Sets the message language for its own lifetime and puts the previous one back on destruction.
// Because of this, an ASSERT that leaves a loop early still restores the language for later tests.
struct Language {
  // Language numbers 1 to 3 stand for French, Spanish and English, which matches index l - 1 of
  // Three.
  explicit Language(int l) : saved(TriMessage.Langue) { TriMessage.Langue = l; }
  ~Language() { TriMessage.Langue = saved; }
  // The value TriMessage.Langue held at construction.
  int saved;
};

// One row for each field from 0 to 33, each holding the short caption and the long caption in all
// three languages.
const struct {
  // The field number passed to FieldCaption.
  int field;
  // Index 0 is French, 1 is Spanish and 2 is English, as in Three.
  Three shortCaption, longCaption;
} kCaptions[] = {
    {0, {"[00] Nom du boitier", "[00] Nombre del paquete", "[00] Name package"}, {"[00] Nom du boitier ( Sans extension si pour Circadel )", "[00] Eagle (o circadel) nombre del paquete", "[00] Eagle (or circadel) name package"}},
    {1, {"[01] Sortir le nom ?", "[01] Nombre de salida", "[01] Output name"}, {"[01] Sortir le nom ? (0=Non / 1=Oui)", "[01] Nombre de salida (0=No / 1=Si)", "[01] Output name (0=No / 1=Yes)"}},
    {2, {"[02] Sortir la valeur ?", "[02] Valor de salida", "[02] Output value"}, {"[02] Sortir la valeur ? (0=Non / 1=Oui)", "[02] Valor de salida (0=No / 1=Si)", "[02] Output value (0=No / 1=Yes)"}},
    {3, {"[03] Bandes de couleurs ?", "[03] Colores de las bandas", "[03] Define colors bands"}, {"[03] Définir les bandes de couleurs ? (0=Non / 1=Oui)", "[03] Definir colores de las bandas (0=No / 1=Si)", "[03] Define colors bands (0=No / 1=Yes)"}},
    {4, {"[04] Décalage CMS ?", "[04] offset SMD", "[04] SMD offset"}, {"[04] Décalage CMS ? ( Sera déplacé de pcb_cuhight vers le haut/bas ) (0=Non / 1=Oui)", "[04] offset SMD: Partes deben ser movidas (pcb_cuhigh) arriba/abajo (0=No / 1=Si)", "[04] SMD offset: Parts will be moved pcb_cuhigh up/down (0=No / 1=Yes)"}},
    {5, {"[05] Options LED ?", "[05] Opciones LED", "[05] LED options"}, {"[05] Options LED ? (0=Non / 1=Oui)", "[05] Opciones LED (0=No / 1=Si)", "[05] LED options (0=No / 1=Yes)"}},
    {6, {"[06] Prêt pour supports ?", "[06] Opciones zócalo", "[06] Ready for socket"}, {"[06] Prêt pour supports ? (0=Non / 1=Oui)", "[06] Opciones zócalo (0=No / 1=Si)", "[06] Ready for socket (0=No / 1=Yes)"}},
    {7, {"[07] Demander la hauteur du quartz ?", "[07] Preguntar altura del cristal", "[07] Ask for height of crystal"}, {"[07] Demander la hauteur du quartz ? (0=Non / 1=Oui)", "[07] Preguntar altura del cristal (0=No / 1=Si)", "[07] Ask for height of crystal (0=No / 1=Yes)"}},
    {8, {"[08] A une macro ?", "[08] Tiene parte macro", "[08] Has part a macro"}, {"[08] Est-ce que ce composant a une macro ? (0=Non / 1=Oui)", "[08] Tiene parte macro  (0=No / 1=Si)", "[08] Has part a macro (0=No / 1=Yes)"}},
    {9, {"[09] Résistance CMS", "[09] SMD resistor", "[09] SMD resistor"}, {"[09] Résistance CMS, Génère une combinaison de nombre ? (0=Non / 1=Oui)", "[09] SMD resistor, generar numero de combinacion (0=No / 1=Si)", "[09] SMD resistor, generate number combination (0=No / 1=Yes)"}},
    {10, {"[10] Macro support", "[10] Macro del zocalo", "[10] Socket macro"}, {"[10] Macro support", "[10] Macro del zocalo", "[10] Socket macro"}},
    {11, {"[11] Hauteur du support en 1/10mm", "[11] Altura del zocalo", "[11] Height of socket, in 1/10mm"}, {"[11] Hauteur du support en 1/10mm", "[11] Altura del zocalo, en 1/10mm", "[11] Height of socket, in 1/10mm"}},
    {12, {"[12] Commentaires concernant le support", "[12] Comentario referente al zócalo", "[12] Comment concerning socket"}, {"[12] Commentaires concernant le support", "[12] Comentario referente al zócalo", "[12] Comment concerning socket"}},
    {13, {"[13] Angle de correction (axe X)", "[13] Corrección del angulo  (eje X)", "[13] Correction angle  (X axis )"}, {"[13] Angle de correction (axe X)", "[13] Corrección del angulo  ( eje X )", "[13] Correctoin angle  (X axis )"}},
    {14, {"[14] Angle de correction (axe Y)", "[14] Corrección del angulo  (eje Y)", "[14] Correction angle  (Y axis )"}, {"[14] Angle de correction (axe Y)", "[14] Corrección del angulo  ( eje Y )", "[14] Correctoin angle  (Y axis )"}},
    {15, {"[15] Décalage de correction en X", "[15] Offset de la corrección X", "[15] Offset of correction X"}, {"[15] Décalage de correction en X, en mm", "[15] Offset de la corrección X, en mm", "[15] Offset of correction X, in mm"}},
    {16, {"[16] Décalage de correction en Y", "[16] Offset de la corrección Y", "[16] Offset of correction Y"}, {"[16] Décalage de correction en Y, en mm", "[16] Offset de la corrección Y, en mm", "[16] Offset of correction Y, in mm"}},
    {17, {"[17] Décalage de correction en Z", "[17] Offset de la corrección Z", "[17] Offset of correction en Z"}, {"[17] Décalage de correction en Z, en mm", "[17] Offset de la corrección Z, en mm", "[17] Offset of correction en Z, in mm"}},
    {18, {"[18] Utilise un préfixe de composant ?", "[18] Prefijo del componente", "[18] Use prefix from part"}, {"[18] Utilise un préfixe de composant ?", "[18] Utilizar el prefijo del componente", "[18] Use prefix from part"}},
    {19, {"[19] Cavalier sur barrette ?", "[19] Desviación sobre pinheader", "[19] Shunt on pinheader"}, {"[19] Cavalier sur barrette ? (0=Non / 1=Oui)", "[19] Desviación sobre pinheader (0=No / 1=Si)", "[19] Shunt on pinheader (0=No / 1=Yes)"}},
    {20, {"[20] Choisir le logo ?", "[20] Seleccionar Logotipo", "[20] Logo selection"}, {"[20] Choisir le logo ? (0=Non / 1=Oui)", "[20] Seleccionar Logotipo (0=No / 1=Si)", "[20] Logo selection (0=No / 1=Yes)"}},
    {21, {"[21] Angle de correction(axe Z)", "[21] Corrección del angulo  (eje Z)", "[21] Correction angle (Z Axis)"}, {"[21] Angle de correction(axe Z)", "[21] Corrección del angulo  (eje Z)", "[21] Correction angle (Z Axis)"}},
    {22, {"[22] Reservé", "[22] Reservada", "[22] Reserved"}, {"[22] Reservé", "[22] Reservada", "[22] Reserved"}},
    {23, {"[23] Reservé", "[23] Reservada", "[23] Reserved"}, {"[23] Reservé", "[23] Reservada", "[23] Reserved"}},
    {24, {"[24] Inclure les câbles de connexion ?", "[24] Incluir cables conectores", "[24] Include connecting cables"}, {"[24] Inclure les câbles de connexion ? (0=Non / 1=Oui)", "[24] Incluir cables conectores (0=No / 1=Si)", "[24] Include connecting cables (0=No / 1=Yes)"}},
    {25, {"[25] Inclure les vis ?", "[25] Incluir tornillos", "[25] Include screws"}, {"[25] Inclure les vis ? (0=Non / 1=Oui)", "[25] Incluir tornillos (0=No / 1=Si)", "[25] Include screws (0=No / 1=Yes)"}},
    {26, {"[26] Inclure les radiateurs ?", "[26] Incluir disipador de calor", "[26] Include heatsink"}, {"[26] Inclure les radiateurs ? (0=Non / 1=Oui)", "[26] Incluir disipador de calor (0=No / 1=Si)", "[26] Include heatsink (0=No / 1=Yes)"}},
    {27, {"[27] Grille sur le boitier ?", "[27] Malla sobre el paquete ", "[27] Grid on package"}, {"[27] Grille sur le boitier ? (0=Non / 1=Oui)", "[27] Malla sobre el paquete (0=No / 1=Si)", "[27] Grid on package(0=No / 1=Yes)"}},
    {28, {"[28] Choisir les couleurs du boitier ?", "[28] Escojer color del paquetes", "[28] Choose Packages colors"}, {"[28] Choisir les couleurs du boitier ? (0=Non / 1=Oui)", "[28] Escojer color del paquetes (0=No / 1=Si)", "[28] Choose Packages colors (0=No / 1=Yes)"}},
    {29, {"[29] Bouding box min", "[29] Caja bouding min", "[29] Bouding box min"}, {"[29] Bouding box min", "[29] Caja bouding min", "[29] Bouding box min"}},
    {30, {"[30] Bouding box max", "[30] Caja bouding max", "[30] Bouding box max"}, {"[30] Bouding box max", "[30] Caja bouding max", "[30] Bouding box max"}},
    {31, {"[31] Macro POV-Ray", "[31] Macro PovRay", "[31] PovRay macro"}, {"[31] Macro POV-Ray ( Nom de macro et parenthèse gauche )", "[31] Macro PovRay ( nombre macro y paréntesis lesf )", "[31] PovRay macro ( macro name and left parenthesis )"}},
    {32, {"[32] Commentaires ( DE )", "[32] Comentario ( DE )", "[32] Package comment ( DE )"}, {"[32] Commentaires de boîtier ( Allemand )", "[32] Comentario del Paquete ( German )", "[32] Package comment ( German )"}},
    {33, {"[33] Commentaires ( EN/FR )", "[33] Comentario ( ES/EN/FR )", "[33] Package comment ( EN/FR )"}, {"[33] Commentaires de boitier ( Anglais ou Francais )", "[33] Comentario del Paquete ( Español, Ingles, Frances)", "[33] Package comment ( English or French )"}},
};

// Each row names one view flag of TOptionVue3D by member pointer, together with the title the
// scene header should give when that flag alone is raised.
const struct {
  // A pointer to member lets one loop raise a different flag for each row through
  // options.*row.view.
  uint8_t TOptionVue3D::*view;
  Three title;
} kViews[] = {
    {&TOptionVue3D::ViewTopPersp, {"Vue de dessus ( perspective )", "Vista de arriba ( perspectiva )", "Top view (perpective)"}},
    {&TOptionVue3D::ViewTopPersp1, {"Vue de dessus ( perspective 1)", "Vista de arriba ( perspectiva 1)", "Top view ( perpective )"}},
    {&TOptionVue3D::ViewBottomPersp, {"Vue de dessous ( perspective )", "Vista de abajo ( perspectiva )", "Bottom view ( perpective )"}},
    {&TOptionVue3D::ViewTop, {"Vue de dessus", "Vista de arriba", "Top view"}},
    {&TOptionVue3D::ViewBottom, {"Vue de dessous", "Vista de abajo", "Bottom view"}},
    {&TOptionVue3D::ViewFront, {"Vue de face ( selon Z )", "Vista de frente (según Z)", "Front view (according to Z)"}},
    {&TOptionVue3D::ViewSide, {"Vue de coté ( selon X )", "Vista lateral (según X)", "Side view (according to X)"}},
};

// Every field is checked in every language, for both the short and the long caption.
TEST(GivenTexts, FieldCaptionsInTheirThreeLanguages) {
  for (const auto& row : kCaptions)
    for (int l = 1; l <= 3; ++l) {
      // Built inside the inner loop so that each language is restored before the next one is set.
      Language language(l);
      std::string caption;
      // The same string receives both captions, so the long-caption check also proves that
      // FieldCaption replaces the short text rather than appending to it.
      FieldCaption(row.field, true, caption);
      EXPECT_EQ(caption, row.shortCaption[l - 1]) << "short " << row.field << " language " << l;
      FieldCaption(row.field, false, caption);
      EXPECT_EQ(caption, row.longCaption[l - 1]) << "long " << row.field << " language " << l;
    }
}

TEST(GivenTexts, ViewTitlesOfTheSceneHeader) {
  for (const auto& row : kViews)
    for (int l = 1; l <= 3; ++l) {
      Language language(l);
      // A fresh options record on each pass, so no flag from an earlier row stays raised.
      TOptionVue3D options;
      // The grid is off for every row, so the view flag is the only thing that differs between
      // passes.
      options.NoGrid = 1;
      options.*row.view = 1;
      StringList lines;
      SceneHeaderText(options, lines);
      // ASSERT rather than EXPECT, so lines[0] is never read from an empty list.
      ASSERT_FALSE(lines.empty());
      // The first header line is the title placed after a line comment mark.
      EXPECT_EQ(lines[0], std::string("// ") + row.title[l - 1]) << "language " << l;
    }
}

// Each row pairs an expected message with a builder that provokes it and returns its text. Every
// builder runs once for each language.
TEST(GivenTexts, EngineMessagesInTheirThreeLanguages) {
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  // Any socket question a row raises is answered yes.
  dialog.answer.Socket = true;
  // Records the messages that are shown. Only the decimal point row reads them back.
  testing_support::RecordingMessages messages;
  const struct {
    const char* what;
    Three expected;
    // Runs under the current language and returns the text to compare.
    std::function<std::string()> build;
  } rows[] = {
      {"missing file", {"x.dat: Fichier non trouvé", "x.dat: Archivo no encontrado", "x.dat: File not found"},
       [] {
         StringList lines;
         // The file does not exist, so loading it leaves its not-found message, prefixed with the
         // file name, in LastMessage.
         LoadTextFile(lines, "x.dat");
         return LastMessage;
       }},
      {"incorrect line",
       {"Ligne 7: Ligne d'association incorrecte( a:b )", "Linea 7: linea no correct( a:b )",
        "Line 7: not correct line( a:b )"},
       [] {
         TLAssign a;
         DecodePackLine("a:b", 7, a);
         return LastMessage;
       }},
      {"package comment", {"// Boitier: DIL8", "// paquete: DIL8", "// Package: DIL8"},
       [] {
         // A package with a macro but no socket, so the text has no second macro.
         TLAssign a;
         a.PackageName = "DIL8";
         a.PovMacro = "DIP8(";
         a.SocketMacro = "0";  // as a decoded line without a socket holds it
         StringList lines;
         PackageMacroText(TOptionVue3D{}, a, 0, lines, "");
         // Index 1 holds the package comment. at() throws rather than reading past a shorter list.
         return lines.at(1);
       }},
      {"socket macro comment", {"// Macro complémentaire", "// Otro macro Pov", "// Other Pov macro"},
       [] {
         TLAssign a;
         a.PackageName = "DIL8";
         a.PovMacro = "DIP8(";
         // SocketReady together with a socket macro makes the text carry a second macro, whose
         // comment sits at index 5.
         a.SocketReady = 1;
         a.SocketMacro = "SOCK(";
         StringList lines;
         PackageMacroText(TOptionVue3D{}, a, 0, lines, "");
         return lines.at(5);
       }},
      {"include comment",
       {"//Modifié par Pakvue: Ajout du chemin: /inc/", "//Modificado por Pakvue: Ruta adherida: /inc/",
        "//Modified by Pakvue: Path added: /inc/"},
       [] {
         // dir_inc is a global, so its value is saved here and put back before the row returns,
         // and later rows and tests see it unchanged.
         const std::string saved = dir_inc;
         dir_inc = "/inc/";
         StringList lines = {"// scene", "#include \"tools.inc\""};
         // After the call, the comment about the added path sits at index 1, where the include
         // line was.
         SetIncludeLine(lines, "tools.inc", "/inc/");
         dir_inc = saved;
         return lines.at(1);
       }},
      {"decimal point",
       {"Problème de configuration: \r\rIl faut utiliser le POINT comme séparateur décimal, avec PovRay.\r\r"
        "Pour le modifier:\r- Panneau de configuration de Windows\r- Options régionales et linguistiques\r"
        "- Onglet Options régionales\r- Bouton Personnaliser \r- Zone: Symbole décimal: Mettre un POINT (et non "
        "une virgule)",
        "Con Povray, debe usar punto como decimal: \".\", not \",\"\rIr a Windows / Panel de Configuración para "
        "cambiarlo",
        "With Povray, you must use decimal point: \".\", not \",\"\rsee Windows / Configuration panel to set this"},
       [&messages] {
         // Cleared first, so the last entry can only come from this check.
         messages.entries.clear();
         // A comma separator is what makes CheckDecimalPoint complain. The point is put back
         // straight after, for the rows and tests that follow.
         platform::SetDecimalSeparatorForTests(',');
         CheckDecimalPoint();
         platform::SetDecimalSeparatorForTests('.');
         // With no message the result is an empty string, so the comparison fails instead of
         // reading from an empty list.
         return messages.entries.empty() ? std::string() : messages.entries.back().text;
       }},
  };
  // Rows run in order, and each one runs in all three languages.
  for (const auto& row : rows)
    for (int l = 1; l <= 3; ++l) {
      Language language(l);
      // The builder runs inside the Language scope, so its message is produced in language l.
      EXPECT_EQ(row.build(), row.expected[l - 1]) << row.what << " in language " << l;
    }
}

}  // namespace
