/*
 * Tests the Qt binding of the localisation engine. Switching the active language must rewrite a
 * widget tree's titles, captions, tips, list items and texts. Texts must pass through the code
 * page of each language's character set. A name the binding does not map must reach the Qt
 * property of that name. Message boxes and file dialogs must take their labels from a component's
 * dialog captions. Each test wraps widgets in a TLocQtForm, binds a TLocLang to it, fills its
 * lists with delimited lines and selects languages by number, 1 being the first name.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "localisation/gui/translated_dialogs.h"
#include "localisation/gui/loc_form.h"
#include "localisation/gui/loc_qt_properties.h"
#include "localisation/loc_strings.h"
#include "platform/qtext.h"

namespace {

// Builds one line: the key, then the French, Spanish and English texts, each ended by '\x01';
// L3("Label1", "Nom", "Nombre", "Name") gives "Label1\x01Nom\x01Nombre\x01Name\x01", whose field 2
// is "Nombre".
std::string L3(const std::string& key, const char* fr, const char* es, const char* en) {
  return key + '\x01' + fr + '\x01' + es + '\x01' + en + '\x01';
}

// A dialog with one widget of each kind the property table maps.
class SampleDialog : public QDialog {
 public:
  // The object names set here are the keys that the lines name. The combo's index is set to 1 so
  // the test can check that replacing its items keeps the selection.
  SampleDialog() {
    setObjectName(QStringLiteral("Sample"));
    auto* v = new QVBoxLayout(this);
    // Adding to the layout parents each widget to the dialog, so findChild reaches it by name; the
    // widget is returned so the combo and tab widget can be cast back.
    auto add = [&](QWidget* w, const char* name) {
      w->setObjectName(QString::fromLatin1(name));
      v->addWidget(w);
      return w;
    };
    add(new QPushButton(QStringLiteral("Fermer")), "Button1");
    add(new QLabel(QStringLiteral("Nom")), "Label1");
    add(new QGroupBox(QStringLiteral("Vue")), "GroupBox1");
    add(new QCheckBox(QStringLiteral("Coupe")), "CheckBox1");
    auto* combo = static_cast<QComboBox*>(add(new QComboBox, "ComboBox1"));
    combo->addItems({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")});
    combo->setCurrentIndex(1);
    add(new QPlainTextEdit(QStringLiteral("a\nb")), "Memo1");
    add(new QLineEdit(QStringLiteral("texte")), "Edit1");
    // The page carries its own name, "TabSheet1", and its caption line is keyed by that name
    // rather than by the tab widget's.
    auto* tabs = static_cast<QTabWidget*>(add(new QTabWidget, "PageControl1"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    tabs->addTab(page, QStringLiteral("Page"));
    setWindowTitle(QStringLiteral("Exemple"));
  }
};

// Reads a mapped property such as "Caption" or "Text" of the named child through LocQtText, so the
// check does not depend on which Qt property each widget kind maps it to.
QString Text(QWidget* root, const char* name, const char* property) {
  return LocQtText(root->findChild<QObject*>(QString::fromLatin1(name)), property);
}

TEST(QtBinding, EveryMappedPropertySwitches) {
  // The language names are set on the dispatcher, and switching the dispatcher's active language
  // is what drives the component attached to it.
  TLocLangDispatcher dispatcher;
  dispatcher.SetLangNames({"Francais", "Spanish", "Anglais"});
  SampleDialog dialog;
  TLocQtForm form(&dialog);
  TLocLang lang(&form);
  // The form's own caption line is keyed by its Qt class name, "QDialog", not by its object name
  // "Sample".
  lang.Captions = {L3("QDialog", "Exemple", "Ejemplo", "Sample"), L3("Button1", "Fermer", "Cerrar", "Close"),
                   L3("Label1", "Nom", "Nombre", "Name"), L3("GroupBox1", "Vue", "Vista", "View"),
                   L3("CheckBox1", "Coupe", "Corte", "Cut"), L3("TabSheet1", "Page", "Página", "Page")};
  // A hint holds two texts split by '|': the first is checked as the button's tool tip, the second
  // as its status tip.
  lang.Hints = {L3("Button1", "Ferme|Ferme la fenêtre", "Cierra|Cierra la ventana", "Close|Closes the window")};
  // MultiLines hold a control's items separated by commas; the Spanish combo list has only two
  // items, so the item count itself changes with the language.
  lang.MultiLines = {L3("ComboBox1.Items", "un,deux,trois", "uno,dos", "one,two,three"),
                     L3("Memo1.Lines", "a,b", "c,d", "e,f")};
  lang.OtherStrings = {L3("Edit1.Text", "texte", "texto", "text")};
  // Attached only after every list is filled.
  lang.SetLangDispatcher(&dispatcher);
  struct Case {
    int language;
    const char *title, *button, *label, *group, *check, *tab, *tip, *status, *edit;
    QStringList items, memo;
  } cases[] = {
      {3, "Sample", "Close", "Name", "View", "Cut", "Page", "Close", "Closes the window", "text",
       {"one", "two", "three"}, {"e", "f"}},
      {2, "Ejemplo", "Cerrar", "Nombre", "Vista", "Corte", "Página", "Cierra", "Cierra la ventana", "texto",
       {"uno", "dos"}, {"c", "d"}},
      {1, "Exemple", "Fermer", "Nom", "Vue", "Coupe", "Page", "Ferme", "Ferme la fenêtre", "texte",
       {"un", "deux", "trois"}, {"a", "b"}},
  };
  // English, then Spanish, then French: the last pass must bring back the texts the widgets were
  // built with, after two changes.
  for (const auto& c : cases) {
    dispatcher.SetActiveLanguage(c.language);
    EXPECT_EQ(dialog.windowTitle(), platform::ToQ(c.title));
    EXPECT_EQ(Text(&dialog, "Button1", "Caption"), platform::ToQ(c.button));
    EXPECT_EQ(Text(&dialog, "Label1", "Caption"), platform::ToQ(c.label));
    EXPECT_EQ(Text(&dialog, "GroupBox1", "Caption"), platform::ToQ(c.group));
    EXPECT_EQ(Text(&dialog, "CheckBox1", "Caption"), platform::ToQ(c.check));
    EXPECT_EQ(Text(&dialog, "TabSheet1", "Caption"), platform::ToQ(c.tab));
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("Button1"));
    EXPECT_EQ(button->toolTip(), platform::ToQ(c.tip));
    EXPECT_EQ(button->statusTip(), platform::ToQ(c.status));
    EXPECT_EQ(Text(&dialog, "Edit1", "Text"), platform::ToQ(c.edit));
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items, c.items) << c.language;
    EXPECT_EQ(combo->currentIndex(), 1);  // the selection stays
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText().split(u'\n'), c.memo);
  }
}

// A form whose languages need other code pages: the binding writes each language's bytes in
// the code page of its character set and reads the form's texts back in it, so that a text
// survives the round trip and a character that the code page cannot hold reads as "?".
TEST(QtBinding, TextsAreReadAndWrittenInTheActiveCharacterSet) {
  QWidget widget;
  widget.setObjectName(QStringLiteral("Form1"));
  auto* label = new QLabel(&widget);
  label->setObjectName(QStringLiteral("Label1"));
  TLocQtForm form(&widget);
  TLocLang lang(&form);
  // The form and the component point at each other; here no dispatcher is used and the component
  // switches languages itself.
  form.SetLang(&lang);
  lang.SetLangNames({"Francais", "Russian", "Greek"});
  // The form's character set per language, read back through CurrentCharset as 0, 204 or 161.
  lang.CharSets = {L3("QWidget", "ANSI_CHARSET", "RUSSIAN_CHARSET", "GREEK_CHARSET")};
  lang.Captions = {L3("Label1", "Vue \xE9t\xE9", "\xC2\xE8\xE4", "\xBC\xF8\xE7")};
  struct Case {
    int language, charset;
    const char16_t* shown;
    const char* omegaAcute;  // "Ωé" read back
  } cases[] = {
      {2, 204, u"Вид", "??"},
      {3, 161, u"Όψη", "\xD9?"},
      {1, 0, u"Vue été", "?\xE9"},
  };
  for (const auto& c : cases) {
    lang.SetActiveLanguage(c.language);
    // ASSERT ends the pass if the character set did not switch, since every byte comparison below
    // holds only in that code page.
    ASSERT_EQ(lang.CurrentCharset(), c.charset) << c.language;
    EXPECT_EQ(label->text(), QString::fromUtf16(c.shown)) << c.language;
    // Field takes the language-th '\x01'-separated field of the line; field 0 is the key, so
    // language 1 picks the French bytes.
    const std::string bytes = loc::Field(lang.Captions[0], '\x01', c.language);
    EXPECT_EQ(form.GetText(label, "Caption"), bytes) << c.language;
    // Writing the bytes plus "!" shows the binding decodes them in the active code page rather
    // than storing them as they are.
    EXPECT_TRUE(form.SetText(label, "Caption", bytes + "!")) << c.language;
    EXPECT_EQ(label->text(), QString::fromUtf16(c.shown) + u'!') << c.language;
    // Set directly on the widget, so GetText must encode it into the active code page, where an
    // unmappable character reads back as "?".
    label->setText(QString::fromUtf16(u"Ωé"));
    EXPECT_EQ(form.GetText(label, "Caption"), c.omegaAcute) << c.language;
  }
}

TEST(QtBinding, FallsBackToTheQPropertyOfTheSameName) {
  QLineEdit edit;
  // "placeholderText" is reached through QLineEdit's own Qt property of that name.
  EXPECT_TRUE(LocQtHasText(&edit, "placeholderText"));
  LocQtSetText(&edit, "placeholderText", QStringLiteral("Chercher"));
  EXPECT_EQ(edit.placeholderText(), QStringLiteral("Chercher"));
  // The text "12" is converted to the int property maxLength.
  LocQtSetText(&edit, "maxLength", QStringLiteral("12"));
  EXPECT_EQ(edit.maxLength(), 12);
  LocQtSetText(&edit, "maxLength", QStringLiteral("douze"));  // does not convert: unchanged
  EXPECT_EQ(edit.maxLength(), 12);
  EXPECT_FALSE(LocQtHasText(&edit, "NoSuchProperty"));
}

TEST(QtBinding, DialogsTakeTheComponentsCaptions) {
  // No form: this component only supplies dialog captions.
  TLocLang lang(nullptr);
  lang.SetLangNames({"Francais", "Spanish", "Anglais"});
  // Lines are keyed by Qt's English labels, with '&' marking the mnemonic in each language's text.
  lang.DlgsCaptions = {L3("OK", "OK", "Aceptar", "OK"), L3("Yes", "&Oui", "&Sí", "&Yes"), L3("No", "&Non", "&No", "&No"),
                       L3("Warning", "Avertissement", "Advertencia", "Warning"),
                       L3("Look in:", "Regarder &dans :", "&Buscar en:", "Look &in:"),
                       L3("File name:", "Nom du fichier :", "Nombre de archivo:", "File name:"),
                       L3("Files of type:", "Type :", "Tipo:", "Files of type:"), L3("Open", "&Ouvrir", "&Abrir", "&Open"),
                       L3("Cancel", "Annuler", "Cancelar", "Cancel"), L3("Folder:", "Dossier :", "Carpeta:", "Folder:")};
  lang.SetActiveLanguage(2);
  // The box builder gets a callable that yields the component.
  TLocMessageBoxes boxes([&] { return &lang; });
  // An empty title lets the kind pick one: Warning gives "Advertencia". The last argument is
  // false, so the box has an Ok button.
  auto box = boxes.Build(platform::MessageKind::Warning, "", "texte", false);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Advertencia"));
  EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QStringLiteral("Aceptar"));
  // A given title is kept as it is, and true asks for Yes and No buttons.
  auto question = boxes.Build(platform::MessageKind::Information, "Pakvue", "?", true);
  EXPECT_EQ(question->windowTitle(), QStringLiteral("Pakvue"));
  EXPECT_EQ(question->button(QMessageBox::Yes)->text(), platform::ToQ("&Sí"));
  TLocFileDialogs dialogs([&] { return &lang; });
  // The filter is written as "description|pattern".
  auto open = dialogs.Build(nullptr, TLocFileDialogKind::Open, "Ouvrir", "Fichier Pack|*.dat", "/tmp/");
  EXPECT_EQ(open->labelText(QFileDialog::LookIn), QStringLiteral("Buscar en:"));
  EXPECT_EQ(open->labelText(QFileDialog::FileName), QStringLiteral("Nombre de archivo:"));
  EXPECT_EQ(open->labelText(QFileDialog::FileType), QStringLiteral("Tipo:"));
  EXPECT_EQ(open->labelText(QFileDialog::Accept), QStringLiteral("&Abrir"));
  EXPECT_EQ(open->labelText(QFileDialog::Reject), QStringLiteral("Cancelar"));
  // A folder dialog labels its name field with the "Folder:" caption and its accept button with
  // the "OK" caption.
  auto folder = dialogs.Build(nullptr, TLocFileDialogKind::Folder, "Dossier", "", "/tmp/");
  EXPECT_EQ(folder->labelText(QFileDialog::FileName), QStringLiteral("Carpeta:"));
  EXPECT_EQ(folder->labelText(QFileDialog::Accept), QStringLiteral("Aceptar"));
  // Without a component the dialogs keep Qt's own texts.
  TLocFileDialogs plain(nullptr);
  auto save = plain.Build(nullptr, TLocFileDialogKind::Save, "", "", "/tmp/");
  // A non-native save dialog built directly gives Qt's own accept label to compare against.
  QFileDialog reference;
  reference.setOption(QFileDialog::DontUseNativeDialog);
  reference.setAcceptMode(QFileDialog::AcceptSave);
  EXPECT_EQ(save->labelText(QFileDialog::Accept), reference.labelText(QFileDialog::Accept));
  // Attaching a component to an open dialog makes that component need every dialog caption.
  TLocOpenDialog opener(nullptr, "locOpenDialog", "");
  TLocLang other(nullptr);
  opener.SetLocLang(&other);
  EXPECT_TRUE(other.NeedAllDlgs());
}

}  // namespace
