// Resource strings: the first component that handles them translates Qt's own texts and the
// program's tr() texts by their wording, as long as it lives.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QThread>

#include "fake_form.h"
#include "localisation/translation_component.h"
#include "platform/qtext.h"

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("QFileDialog", text); }

// A component of a form, loaded with resource strings worded in English (language 3).
std::unique_ptr<TLocLang> ResourceLang(FakeForm& form, const TLocStrings& strings, bool handle = true) {
  auto lang = std::make_unique<TLocLang>(&form);
  lang->BeginLoading();
  lang->SetLangNames({"Francais", "Spanish", "Anglais"});
  lang->HandleResourceStrings = handle;
  lang->SetResourceLanguageIndex(3);
  lang->Strings = strings;
  lang->Loaded();
  return lang;
}

TEST(ResourceStrings, TextsOfTheProgramAndOfQtAreLookedUpByTheirWording) {
  // Qt's own wording of a standard button, untranslated.
  const QString cancel = QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text();
  ASSERT_FALSE(cancel.isEmpty());
  FakeForm form("TDlg102", "Dlg102");
  auto lang = ResourceLang(form, {L("SOpen", {"Ouvrir", "Abrir", "Open"}),
                                  L("SOf", {"Fichier %1 sur %2", "Archivo %1 de %2", "File %1 of %2"}),
                                  L("SEmpty", {"Vide", "", "Empty"}),
                                  L("SCancel", {"Annuler", "Cancelar", platform::FromQ(cancel).c_str()})});
  ASSERT_EQ(ResourceStringsOwner(), lang.get());
  struct Case { int language; const char* source; const char* shown; } cases[] = {
      {1, "Open", "Ouvrir"},
      {2, "Open", "Abrir"},
      {3, "Open", "Open"},      // the resource language itself: nothing to look up
      {1, "open", "open"},      // the wording is matched with its case
      {1, "Save", "Save"},      // no translation of that text
      {2, "Empty", "Empty"},    // an empty translation keeps the text
      {1, "Empty", "Vide"},
  };
  for (const auto& c : cases) {
    lang->SetActiveLanguage(c.language);
    EXPECT_EQ(Tr(c.source), QString::fromLatin1(c.shown)) << c.source << " in language " << c.language;
  }
  // The formatting companion: the translated pattern takes the arguments.
  lang->SetActiveLanguage(2);
  EXPECT_EQ(Tr("File %1 of %2").arg(3).arg(7), QStringLiteral("Archivo 3 de 7"));
  // Qt's own texts, also those of a dialog already open when the language changes.
  lang->SetActiveLanguage(1);
  EXPECT_EQ(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
  QDialogButtonBox open(QDialogButtonBox::Cancel);
  open.show();
  lang->SetActiveLanguage(2);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(open.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
  lang->SetActiveLanguage(1);

  // Another thread gets Qt's wording: the component belongs to the GUI thread.
  QString fromWorker;
  std::unique_ptr<QThread> worker(QThread::create([&] { fromWorker = Tr("Open"); }));
  worker->start();
  worker->wait();
  EXPECT_EQ(fromWorker, QStringLiteral("Open"));
  // A second component that handles resource strings takes nothing over.
  FakeForm other("TDlg101", "Dlg101");
  auto second = ResourceLang(other, {L("SOpen", {"Ouvrez", "Abra", "Open"})});
  EXPECT_EQ(ResourceStringsOwner(), lang.get());
  EXPECT_EQ(Tr("Open"), QStringLiteral("Ouvrir"));
  // The owner goes: its translator goes with it.
  lang.reset();
  EXPECT_EQ(ResourceStringsOwner(), nullptr);
  EXPECT_EQ(Tr("Open"), QStringLiteral("Open"));
  EXPECT_EQ(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(), cancel);
}

TEST(ResourceStrings, OnlyAComponentThatHandlesThemAtRunTimeTakesThem) {
  FakeForm form("TDlg102", "Dlg102");
  auto plain = ResourceLang(form, {L("SOpen", {"Ouvrir", "Abrir", "Open"})}, false);
  EXPECT_EQ(ResourceStringsOwner(), nullptr);
  FakeForm designed("TDlg101", "Dlg101");
  auto lang = std::make_unique<TLocLang>(&designed);
  lang->SetDesigning(true);
  lang->BeginLoading();
  lang->HandleResourceStrings = true;
  lang->Loaded();
  EXPECT_EQ(ResourceStringsOwner(), nullptr);
  EXPECT_EQ(Tr("Open"), QStringLiteral("Open"));
}

TEST(ResourceStrings, TheTestModeFillsAnEmptyTranslation) {
  TLocLangDispatcher dispatcher;
  dispatcher.SetLangNames({"Francais", "Spanish", "Anglais"});
  dispatcher.TestModeInfo.Active = true;
  dispatcher.TestModeInfo.Kind = TTestModeKind::tmkFlipCase;
  FakeForm form("TDlg102", "Dlg102");
  auto lang = std::make_unique<TLocLang>(&form);
  lang->BeginLoading();
  lang->SetLangDispatcher(&dispatcher);
  lang->SetLangNames({"Francais", "Spanish", "Anglais"});
  lang->HandleResourceStrings = true;
  lang->SetResourceLanguageIndex(3);
  lang->Strings = {L("SEmpty", {"Vide", "", "Empty"})};
  lang->Loaded();
  dispatcher.SetActiveLanguage(2);
  EXPECT_EQ(lang->TranslateResourceText("Empty"), "vIDE");
  EXPECT_EQ(Tr("Empty"), QStringLiteral("vIDE"));
  dispatcher.SetActiveLanguage(1);
  EXPECT_EQ(Tr("Empty"), QStringLiteral("Vide"));
  dispatcher.TestModeInfo.Active = false;
  dispatcher.SetActiveLanguage(2);
  EXPECT_EQ(Tr("Empty"), QStringLiteral("Empty"));
}

}  // namespace
