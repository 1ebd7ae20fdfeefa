// The texts the forms are given word for word, in each language they are given in, as the
// program embeds them: a table, so that no rewording slips into the translation data.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <map>
#include <memory>
#include <string>

#include "app/translation_form.h"
#include "app/main_window.h"
#include "common/controls/drawn_page_control.h"
#include "app_support.h"
#include "engine/gui/component_3d_options_dialog.h"
#include "engine/engine.h"
#include "localisation/gui/loc_form.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/loc_strings.h"
#include "platform/qtext.h"

namespace {

// One row per translated value, grouped by form in the table below; the test checks each non-null
// language column of a row and skips the null ones, so a row can pin down just the wordings it
// gives.
struct FormText {
  const char* form;  // the form's class: its data is the resource ":/translations/<form>"
  const char* key;   // "control.property"; the form itself by its class name
  // The French wording, read as language 1 by the test; the order fr, es, en is what maps the
  // columns to languages 1, 2 and 3.
  const char* fr;
  const char* es;  // nullptr: no wording is given in this language
  const char* en;
};

// The key's last part picks the list the lookup searches. "Label1.Caption" is looked up as
// "Label1" in the captions, and "Warning.Dialog" as "Warning" in the dialog captions. Any other
// property, such as "SN11.Texte1" or "locOpenDialog.Filter", is looked up by its full key in the
// other strings.
const FormText kFormTexts[] = {
    // The 3D option dialog, in its three languages.
    {"TDlg3DOption", "TDlg3DOption.Caption", "Option du modèle 3D", "Opciónes del paquete 3D", "3D model option"},
    {"TDlg3DOption", "BitBtnOK.Caption", "OK", "SI", "OK"},
    {"TDlg3DOption", "CBCavalier.Caption", "Cavalier sur barette", "Conector sobre la union (Jumper)", "Shunt on pinheader"},
    {"TDlg3DOption", "CBLogo.Caption", "Utiliser un logo", "Utilizar Logo", "Logo selection"},
    {"TDlg3DOption", "CBSupport.Caption", "Circuit intégré sur support", "Circuito integrado sobre soporte", "Chip on socket"},
    {"TDlg3DOption", "Label1.Caption", "Couleur", "Color", "Color"},
    {"TDlg3DOption", "Label2.Caption", "( 1 : 100% transparent )", "( 1 : 100% transparente )", "( 1 : 100% transparent )"},
    {"TDlg3DOption", "Label3.Caption", "( 0 : Non transparent )", "( 0 : Sin transparencia )", "( 0 : No transparent )"},
    {"TDlg3DOption", "Label4.Caption", "Led", "LED", "LED"},
    {"TDlg3DOption", "Label5.Caption", "Cavalier", "Union", "Jumper"},
    {"TDlg3DOption", "Label6.Caption", "Support", "Soporte", "Socket"},
    {"TDlg3DOption", "Label7.Caption", "Logo", "Logo", "Logo"},
    {"TDlg3DOption", "Label8.Caption", "Quartz", "Cristal", "Quartz"},
    {"TDlg3DOption", "LabTitre.Caption", "Composant", "Componente", "Component"},
    {"TDlg3DOption", "TabSheet1.Caption", "LED", "LED", "LED"},
    {"TDlg3DOption", "TabSheet2.Caption", "Cavalier", "Union (Jumper)", "Jumper"},
    {"TDlg3DOption", "TabSheet3.Caption", "Support", "Soporte", "Socket"},
    {"TDlg3DOption", "TabSheet4.Caption", "Logo", "Logo", "Logo"},
    {"TDlg3DOption", "TabSheet5.Caption", "Quartz", "Cristal", "Quartz"},
    {"TDlg3DOption", "SNLed1.Texte1", "Coef transparence", "Nivel de transparencia", "Level of transparent"},
    {"TDlg3DOption", "SNLed2.Texte1", "Réhausser de", "Altura de las patillas", "Height of pins"},
    {"TDlg3DOption", "SNQUartz.Texte1", "Hauteur du quartz", "Altura del cristal", "Height of quartz"},
    {"TDlg3DOption", "SNLed1.Texte2", "mm", "mm", "mm"},
    {"TDlg3DOption", "SNLed2.Texte2", "mm", "mm", "mm"},
    {"TDlg3DOption", "SNQUartz.Texte2", "mm", "mm", "mm"},
    {"TDlg3DOption", "TDlg3DOption.Font", nullptr, "Tahoma", nullptr},
    {"TDlg3DOption", "TDlg3DOption.Charset", nullptr, "ANSI_CHARSET", nullptr},
    {"TDlg3DOption", "LabTitre.Font", nullptr, "Tahoma", nullptr},
    {"TDlg3DOption", "Label4.Font", nullptr, "Tahoma", nullptr},
    {"TDlg3DOption", "Label8.Charset", nullptr, "ANSI_CHARSET", nullptr},
    // The main window: its design texts, and the caption's three wordings.
    {"TChild", "TChild.Caption", "Pakvue - Analyse et visualisation des modèles 3D",
     "Pakvue - Analiza y visualiza modelos EAGLE3D & circadel", "Pakvue - Pack file management"},
    {"TChild", "Button1.Caption", "Lire cd3d_pack.dat", nullptr, nullptr},
    {"TChild", "Button14.Caption", "Lire cd3d_packperso.dat", nullptr, nullptr},
    {"TChild", "Button2.Caption", "Lire 3dpack.dat", nullptr, nullptr},
    {"TChild", "Button20.Caption", "Lire 3dusrpac.dat", nullptr, nullptr},
    {"TChild", "Button9.Caption", "Lire ce fichier Pack", nullptr, nullptr},
    {"TChild", "Button17.Caption", "...", nullptr, nullptr},
    {"TChild", "BtnL1.Caption", "Modifier", nullptr, nullptr},
    {"TChild", "BtnL2.Caption", "Insérer", nullptr, nullptr},
    {"TChild", "BtnL3.Caption", "Supprimer", nullptr, nullptr},
    {"TChild", "Button12.Caption", "raz", nullptr, nullptr},
    {"TChild", "Button16.Caption", "//", nullptr, nullptr},
    {"TChild", "Button10.Caption", "Copier --> ", nullptr, nullptr},
    {"TChild", "Button11.Caption", "--> Coller", nullptr, nullptr},
    {"TChild", "Button27.Caption", "nouv.", nullptr, nullptr},
    {"TChild", "SBCherche.Caption", "Chercher", nullptr, nullptr},
    {"TChild", "SBSuivant.Caption", "Suivant", nullptr, nullptr},
    {"TChild", "SBClear.Caption", "Effacer", nullptr, nullptr},
    {"TChild", "SBListe.Hint", "Créer une liste des modèles 3D", nullptr, nullptr},
    {"TChild", "SBEdit.Hint", "Editer le fichier pack", nullptr, nullptr},
    {"TChild", "RBVue1a.Caption", "Dessus ( Perspective )", nullptr, nullptr},
    {"TChild", "RBVue1b.Caption", "Dessus ( Perspective 1 )", nullptr, nullptr},
    {"TChild", "RBVue2.Caption", "Dessous ( Perspective )", nullptr, nullptr},
    {"TChild", "RBVue3.Caption", "Dessus", nullptr, nullptr},
    {"TChild", "RBVue4.Caption", "Dessous", nullptr, nullptr},
    {"TChild", "RBVue5.Caption", "Face ( Selon Z ) ", nullptr, nullptr},
    {"TChild", "RBVue6.Caption", "Coté ( Selon X )", nullptr, nullptr},
    {"TChild", "CBZm.Caption", "Z-", nullptr, nullptr},
    {"TChild", "CBZp.Caption", "Z+", nullptr, nullptr},
    {"TChild", "RBGrille1.Caption", "2.54 mm", nullptr, nullptr},
    {"TChild", "RBGrille2.Caption", "1.27 mm", nullptr, nullptr},
    {"TChild", "RBGrille3.Caption", "Aucune", nullptr, nullptr},
    {"TChild", "CBQuadV.Caption", "Quad. vertical", nullptr, nullptr},
    {"TChild", "CBRot.Caption", "Rotation Y 180°", nullptr, nullptr},
    {"TChild", "CB_Valeur.Caption", "Valeur", nullptr, nullptr},
    {"TChild", "CBCoupe.Caption", "Coupe Z=0", nullptr, nullptr},
    {"TChild", "CBAxeXZ.Caption", "X,Z", nullptr, nullptr},
    {"TChild", "CBAxeY.Caption", "Y", nullptr, nullptr},
    {"TChild", "SNNbLigne.Texte1", "Nb ligne", nullptr, nullptr},
    {"TChild", "RBnom1.Caption", "Image.pov", nullptr, nullptr},
    {"TChild", "RBNom2.Caption", "NomMacro.pov", nullptr, nullptr},
    {"TChild", "BtnPov1.Caption", "Créer fichier (*.pov)", nullptr, nullptr},
    {"TChild", "BtnPov3.Caption", "Créer tous les pack", nullptr, nullptr},
    {"TChild", "Label5.Caption", "Dossiers", nullptr, nullptr},
    {"TChild", "LabDir2.Caption", "EAGLE Librairies (*.INC)", nullptr, nullptr},
    {"TChild", "LabDir4.Caption", "Images 3D (*.PNG/JPG)", nullptr, nullptr},
    {"TChild", "LabDir5.Caption", "Temp (*.POV/BMP)", nullptr, nullptr},
    {"TChild", "Panel10.Caption", "  [00] [14] [31] [33]  ", nullptr, nullptr},
    {"TChild", "TabSheet2.Caption", "Image 3D", nullptr, nullptr},
    {"TChild", "BtnV1.Caption", "Voir...", nullptr, nullptr},
    {"TChild", "BtnV2.Caption", "Voir boîtier", nullptr, nullptr},
    {"TChild", "BtnV3.Caption", "Choisir...", nullptr, nullptr},
    {"TChild", "Button13.Caption", "Modifier", nullptr, nullptr},
    {"TChild", "Button23.Caption", "Modifier", nullptr, nullptr},
    {"TChild", "Button21.Caption", "Modifier", nullptr, nullptr},
    {"TChild", "Button22.Caption", "Effacer", nullptr, nullptr},
    {"TChild", "Button8.Caption", "0°", nullptr, nullptr},
    {"TChild", "Button3.Caption", "-90°", nullptr, nullptr},
    {"TChild", "BtnA1.Caption", "90°", nullptr, nullptr},
    {"TChild", "Button6.Caption", "180°", nullptr, nullptr},
    {"TChild", "Button24.Caption", "Voir...", nullptr, nullptr},
    {"TChild", "Button25.Caption", "Choisir...", nullptr, nullptr},
    {"TChild", "Button18.Caption", "+", nullptr, nullptr},
    {"TChild", "Button19.Caption", "-", nullptr, nullptr},
    {"TChild", "Button7.Caption", "A propos de", nullptr, nullptr},
    {"TChild", "locOpenDialog.Filter", "Fichier Pack|*.dat", nullptr, nullptr},
    {"TChild", "locSaveDialog.Filter", "Fichier texte|*.TXT", nullptr, nullptr},
    {"TChild", "locOpenPictureDialog.Filter", "Images JPG, PNG, BMP, GIF|*.jpg;*.png;*.bmp;*.gif", nullptr, nullptr},
    {"TChild", "Warning.Dialog", "Avertissement", nullptr, "Warning"},
    {"TChild", "Yes.Dialog", "&Oui", nullptr, "&Yes"},
    // The line editor.
    {"TDlg101", "TDlg101.Caption", "Editer une ligne Pack", nullptr, nullptr},
    {"TDlg101", "LabelAvant.Caption", "Avant:", nullptr, nullptr},
    {"TDlg101", "LabelApres.Caption", "Après:", nullptr, nullptr},
    {"TDlg101", "B00_1.Caption", "Voir", nullptr, nullptr},
    {"TDlg101", "B00_2.Caption", "Choisir", nullptr, nullptr},
    {"TDlg101", "B31_1.Caption", "Voir", nullptr, nullptr},
    {"TDlg101", "B31_2.Caption", "Choisir", nullptr, nullptr},
    {"TDlg101", "RB01_O.Caption", "Oui", nullptr, nullptr},
    {"TDlg101", "RB28_N.Caption", "Non", nullptr, nullptr},
    {"TDlg101", "SN11.Texte1", "Hauteur support", nullptr, nullptr},
    {"TDlg101", "SN11.Texte2", "1/10 mm", nullptr, nullptr},
    {"TDlg101", "SN13.Texte1", "Angle", nullptr, nullptr},
    {"TDlg101", "SN13.Texte2", "°", nullptr, nullptr},
    {"TDlg101", "SN15.Texte1", "Dec X", nullptr, nullptr},
    {"TDlg101", "SN16.Texte1", "Dec Y", nullptr, nullptr},
    {"TDlg101", "SN17.Texte1", "Dec Z", nullptr, nullptr},
    {"TDlg101", "SN17.Texte2", "mm", nullptr, nullptr},
    {"TDlg101", "SN29.Texte1", "Bounding box min", nullptr, nullptr},
    {"TDlg101", "SN30.Texte1", "Boundind box max", nullptr, nullptr},
    {"TDlg101", "locOpenPictureDialog.Filter", "Images JPG, PNG|*.jpg;*.png", nullptr, nullptr},
    // The package list.
    {"TDlg102", "TDlg102.Caption", "Liste des boitiers", nullptr, nullptr},
    {"TDlg102", "Label1.Caption", "Liste des boitiers", nullptr, nullptr},
    // The about box.
    {"TDlgInfo", "TDlgInfo.Caption", "Information", nullptr, nullptr},
    {"TDlgInfo", "TabSheet1.Caption", "Editeur", nullptr, nullptr},
    {"TDlgInfo", "TabSheet2.Caption", "Editeur", nullptr, nullptr},
    {"TDlgInfo", "TabSheet3.Caption", "Auteur", nullptr, nullptr},
    {"TDlgInfo", "TabSheet4.Caption", "Information", nullptr, nullptr},
    {"TDlgInfo", "TabSheet5.Caption", "Avancé", nullptr, nullptr},
    {"TDlgInfo", "LabCapWin.Caption", "Windows", nullptr, nullptr},
    {"TDlgInfo", "LabCapTech.Caption", "Information technique", nullptr, nullptr},
    {"TDlgInfo", "LabCapIni.Caption", "Fichiers INI du logiciel", nullptr, nullptr},
    {"TDlgInfo", "LabCapSuite.Caption", "Fichier aacaocdpq.ini:", nullptr, nullptr},
    {"TDlgInfo", "LabCapExe.Caption", "Dossier de l'exécutable", nullptr, nullptr},
    {"TDlgInfo", "LabCapBase.Caption", "Dossier de base", nullptr, nullptr},
    {"TDlgInfo", "GroupBox1.Caption", "Test d'erreur", nullptr, nullptr},
    {"TDlgInfo", "Button1.Caption", "Générer", nullptr, nullptr},
    {"TDlgInfo", "Label2.Caption", "Auteur du logiciel", nullptr, nullptr},
};

// One form's embedded translation lists.
class EmbeddedData {
 public:
  // owner_ is declared before lang_, so it is built first and its address is valid when lang_
  // takes it. The data is read once both exist, so every later Text call only searches lists
  // already loaded.
  explicit EmbeddedData(const std::string& form) : owner_(form), lang_(&owner_) {
    // The resource name is the form's class, for example ":/translations/TDlg101" for the line
    // editor rows.
    lang_.ReadTranslationData(ReadTranslationResource(QString::fromStdString(":/translations/" + form)));
  }
  // The value of "component.property" in a language; false without an entry.
  bool Text(const std::string& key, int language, std::string& text) const {
    // Splitting at the last dot gives "TDlg3DOption" and "Caption" for "TDlg3DOption.Caption". A
    // key with no dot leaves both parts equal to the whole key, so it is looked up by its full key
    // in the other strings.
    const size_t dot = key.rfind('.');
    const std::string component = key.substr(0, dot), property = key.substr(dot + 1);
    // The default for properties with no list of their own; those lists are keyed by
    // "component.property", not by the component alone.
    const TLocStrings* list = &lang_.OtherStrings;
    std::string entry = key;
    // The comma sets both the list and the key in one branch. These five lists hold one line per
    // component, so the property part is dropped from the key searched.
    if (property == "Caption") list = &lang_.Captions, entry = component;
    else if (property == "Hint") list = &lang_.Hints, entry = component;
    else if (property == "Font") list = &lang_.Fonts, entry = component;
    else if (property == "Charset") list = &lang_.CharSets, entry = component;
    else if (property == "Dialog") list = &lang_.DlgsCaptions, entry = component;
    // The form's own delimiter is used, so the lookup parses lines exactly as the loaded data
    // separates them.
    const int i = loc::IndexOfKey(*list, entry, lang_.LangDelim());
    // A missing line is reported as false rather than as an empty text, so the test can tell "no
    // entry" apart from an empty wording.
    if (i < 0) return false;
    // The column is chosen by the language number itself; the test relies on 1, 2 and 3 giving the
    // French, Spanish and English wordings.
    text = loc::Field((*list)[i], lang_.LangDelim(), language);
    return true;
  }
 private:
  // A form holding only data: it lets lang_ load a form's translation lists without building the
  // form's widgets.
  TLocDataOnlyForm owner_;
  // Must stay declared after owner_, since its constructor receives owner_'s address.
  TLocLang lang_;
};

// Each form's data is loaded only once, when its first row is met; later rows for the same form
// reuse it.
TEST(FormTexts, TheDataHoldsTheGivenWordsInEachLanguage) {
  std::map<std::string, std::unique_ptr<EmbeddedData>> forms;
  for (const FormText& row : kFormTexts) {
    // operator[] inserts an empty pointer for a form not seen before, which the next line fills.
    auto& data = forms[row.form];
    if (!data) data = std::make_unique<EmbeddedData>(row.form);
    const char* given[] = {row.fr, row.es, row.en};
    for (int language = 1; language <= 3; ++language) {
      // A null column means no wording is given for that language, so it is neither looked up nor
      // compared.
      if (!given[language - 1]) continue;
      std::string text;
      // ASSERT ends the test at the first missing entry, while a wrong wording is only recorded
      // and the loop goes on.
      ASSERT_TRUE(data->Text(row.key, language, text)) << row.form << " has no entry " << row.key;
      EXPECT_EQ(text, given[language - 1]) << row.form << " " << row.key << " in language " << language;
    }
  }
}

// Clicking the main window's Spanish button must also restyle the option dialog it owns. The table
// gives fonts only in the Spanish column, and French must bring back a family other than Tahoma.
TEST(FormTexts, SpanishGivesTheOptionDialogAndItsBoldLabelsTahoma) {
  RunningProgram p;
  TChild& child = p.w();
  TOption3D option;
  TDlg3DOption options(option, &child);
  // Each label is checked one by one, so the failure message names the label whose font did not
  // change.
  const char* bold[] = {"LabTitre", "Label4", "Label5", "Label6", "Label7", "Label8"};
  auto family = [&](const char* name) { return options.findChild<QLabel*>(QString::fromLatin1(name))->font().family(); };
  QTest::mouseClick(child.RB_ES, Qt::LeftButton);
  EXPECT_EQ(options.font().family(), QStringLiteral("Tahoma"));
  for (const char* name : bold) EXPECT_EQ(family(name), QStringLiteral("Tahoma")) << name;
  // Checks that switching language replaces only the font family and keeps the label's bold
  // weight.
  EXPECT_TRUE(options.LabTitre->font().bold()) << "the family changes, the weight stays";
  // The Spanish caption from the table, showing that texts and fonts change in the same switch.
  EXPECT_EQ(options.CBCavalier->text(), QStringLiteral("Conector sobre la union (Jumper)"));
  QTest::mouseClick(child.RB_FR, Qt::LeftButton);
  for (const char* name : bold) EXPECT_NE(family(name), QStringLiteral("Tahoma")) << name;
  EXPECT_NE(options.font().family(), QStringLiteral("Tahoma"));
}

// The dialog is shown so that its tab bar gets real geometry; a hidden widget's tab rectangles
// would not show whether a longer wording is cut off.
TEST(FormTexts, EveryTabOfTheOptionDialogShowsWholeInEveryLanguage) {
  RunningProgram p;
  TChild& child = p.w();
  TOption3D option;
  TDlg3DOption options(option, &child);
  options.show();
  for (QRadioButton* button : {child.RB_ES, child.RB_EN, child.RB_FR}) {
    QTest::mouseClick(button, Qt::LeftButton);
    // A fixed ten rounds, not a wait until nothing changes, so the test always ends even if the
    // layouts keep resizing.
    for (int i = 0; i < 10; ++i) {  // the new texts' sizes travel up and down the layouts
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QTest::qWait(2);
    }
    QTabBar* bar = options.PageCtl->tabBar();
    // A tab whose rectangle reaches past the bar is drawn only in part, and so its text is cut.
    for (int i = 0; i < bar->count(); ++i)
      EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << platform::FromQ(bar->tabText(i)) << " is cut";
  }
}

// Until the dialog is shown the title keeps the form's translated text; once it is shown it holds
// the section name, and a later language switch must not write the form's text back over it.
TEST(FormTexts, TheOptionTitleShowsTheSectionInEveryLanguageOnceShown) {
  RunningProgram p;
  TChild& child = p.w();
  TOption3D option;
  // A sample section name, compared word for word after each switch.
  option.Section = "LED5MM / rouge ( LED5MM )";
  TDlg3DOption options(option, &child);
  // Switching to English before showing makes the expected text "Component", the English title in
  // the table.
  QTest::mouseClick(child.RB_EN, Qt::LeftButton);
  EXPECT_EQ(options.LabTitre->text(), QStringLiteral("Component")) << "before it is shown: the form's text";
  options.show();
  // Compared as std::string, so the accented or spaced section name is checked after conversion
  // back from Qt.
  EXPECT_EQ(platform::FromQ(options.LabTitre->text()), option.Section);
  for (QRadioButton* button : {child.RB_ES, child.RB_FR, child.RB_EN}) {
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(platform::FromQ(options.LabTitre->text()), option.Section) << platform::FromQ(button->text());
  }
  // The loop ends on English, and the OK button still takes its translated caption while the title
  // keeps the section name.
  EXPECT_EQ(options.BitBtnOK->text(), QStringLiteral("OK"));
}

}  // namespace
