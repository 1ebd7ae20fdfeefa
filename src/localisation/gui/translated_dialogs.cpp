/*
 * Puts Qt's standard dialogs into a translation component's words. TranslateFileDialog sets a
 * non-native file dialog's labels. TLocOpenDialog::Execute records itself in a file-scope pointer,
 * so that TLocFileDialogs::Build, reached through platform::Dialogs(), uses that component's
 * title, filter and Prepare; Build then clears the pointer, so only the first dialog built takes
 * it. TLocLangLink holds a dialog's component and forgets it when the component is freed.
 * TLocMessageBoxes builds boxes whose captions and buttons come from the component that its source
 * gives at build time.
 */
#include "localisation/gui/translated_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QToolButton>

#include "localisation/gui/folder_browser_dialog.h"
#include "localisation/gui/loc_form.h"
#include "platform/gui/message_boxes.h"
#include "localisation/loc_dialog_captions.h"
#include "platform/qtext.h"

namespace {

void SetLabel(QFileDialog& d, QFileDialog::DialogLabel label, TLocCustomLang* lang, const char* english) {
  // A missing translation gives empty text, so Qt's own label stays.
  QString text = DialogQText(lang, english);
  // The dialog's labels show a hot-key mark as it stands; its buttons take it as theirs.
  if (label != QFileDialog::Accept && label != QFileDialog::Reject) text.remove(u'&');
  if (!text.isEmpty()) d.setLabelText(label, text);
}

// A standard dialog text in the component's language and character set; without one, the
// English text.
QString DialogLabel(TLocCustomLang* lang, const char* english) {
  const QString t = DialogQText(lang, english);
  return t.isEmpty() ? platform::ToQ(english) : t;
}

QString Lines(const std::string& text) {
  // Line breaks become "\n". "\r\n" is replaced first so it stays one break; the other order would
  // turn it into two.
  QString s = platform::ToQ(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}

}  // namespace

void TranslateFileDialog(QFileDialog& dialog, TLocCustomLang* lang, TLocFileDialogKind kind) {
  // Without a component, every label keeps Qt's text.
  if (!lang) return;
  switch (kind) {
    case TLocFileDialogKind::Open:
      SetLabel(dialog, QFileDialog::LookIn, lang, "Look in:");
      SetLabel(dialog, QFileDialog::FileName, lang, "File name:");
      SetLabel(dialog, QFileDialog::FileType, lang, "Files of type:");
      SetLabel(dialog, QFileDialog::Accept, lang, "Open");
      break;
    case TLocFileDialogKind::Save:
      SetLabel(dialog, QFileDialog::LookIn, lang, "Save in:");
      SetLabel(dialog, QFileDialog::FileName, lang, "File name:");
      SetLabel(dialog, QFileDialog::FileType, lang, "Save as type:");
      SetLabel(dialog, QFileDialog::Accept, lang, "Save");
      break;
    case TLocFileDialogKind::Folder:
      SetLabel(dialog, QFileDialog::LookIn, lang, "Look in:");
      SetLabel(dialog, QFileDialog::FileName, lang, "Folder:");
      SetLabel(dialog, QFileDialog::FileType, lang, "Files of type:");
      SetLabel(dialog, QFileDialog::Accept, lang, "OK");
      // The new-folder command of the browser's context menu and of its button.
      if (const QString text = DialogQText(lang, "New Folder").remove(u'&'); !text.isEmpty()) {
        if (auto* action = dialog.findChild<QAction*>(QStringLiteral("qt_new_folder_action")))
          action->setText(text);
        if (auto* button = dialog.findChild<QToolButton*>(QStringLiteral("newFolderButton")))
          button->setToolTip(text);
      }
      break;
  }
  // Cancel is set for every kind, after the kind-specific labels.
  SetLabel(dialog, QFileDialog::Reject, lang, "Cancel");
}

void TLocLangLink::Set(TLocCustomLang* lang) {
  // Setting the same component again does nothing, so its single registration is kept. Replacing a
  // component unregisters the old notification first, so a stale callback cannot clear the new
  // link.
  if (lang == lang_) return;
  if (lang_) lang_->RemoveFreeNotification(notification_);
  lang_ = lang;
  notification_ = -1;
  if (!lang_) return;
  lang_->SetNeedAllDlgs(true);
  // The callback only clears the fields, so the destructor's Set(nullptr) later finds no component
  // and unregisters nothing.
  notification_ = lang_->AddFreeNotification([this] {
    lang_ = nullptr;
    notification_ = -1;
  });
}

namespace {

// Holds the component whose Execute is running. Build takes it and resets it to null, and the
// destructor clears it.
TLocOpenDialog* gExecutingDialog = nullptr;

}  // namespace

TLocOpenDialog::TLocOpenDialog(QObject* owner, const char* name, const std::string& filter)
    : QObject(owner), Filter(filter) {
  setObjectName(QString::fromLatin1(name));
}

TLocOpenDialog::~TLocOpenDialog() {
  // A dialog destroyed while it is registered clears the pointer, so Build never reaches a freed
  // object.
  if (gExecutingDialog == this) gExecutingDialog = nullptr;
}

// The character set of the form's translation component, which sets Filter and Title.
int TLocOpenDialog::FormCharset() const {
  auto* form = qobject_cast<QWidget*>(parent());
  TLocLang* lang = form ? FormLang(form) : nullptr;
  // Without a widget parent or its component, this gives charset 1, which CharsetFromQ converts
  // with the program's own conversion.
  return lang ? lang->CurrentCharset() : 1;
}

void TLocOpenDialog::Give(std::string& field, GivenText& given, const QString& text) {
  // The field holds code-page bytes, where a missing character becomes "?". The Qt text is
  // remembered next to those bytes, so Shown can still return it intact.
  field = CharsetFromQ(text, FormCharset());
  given = {field, text};
}

QString TLocOpenDialog::Shown(const std::string& field, const GivenText& given) {
  // Once other code assigns the field, its bytes no longer match the remembered ones, so the field
  // is read through the program's conversion. Before any Give, the remembered text is null.
  return !given.text.isNull() && field == given.bytes ? given.text : platform::ToQ(field);
}

QString TLocOpenDialog::FilterText() const { return Shown(Filter, filterGiven_); }
void TLocOpenDialog::SetFilterText(const QString& text) { Give(Filter, filterGiven_, text); }
QString TLocOpenDialog::TitleText() const { return Shown(Title, titleGiven_); }
void TLocOpenDialog::SetTitleText(const QString& text) { Give(Title, titleGiven_, text); }

TLocOpenDialog* TLocOpenDialog::Executing() { return gExecutingDialog; }

bool TLocOpenDialog::Execute(QWidget* owner, const std::string& initialPath, std::string& chosen) {
  // The guard restores the previous dialog on every return or exception, so nested Execute calls
  // unwind correctly.
  TLocOpenDialog* const previous = gExecutingDialog;
  gExecutingDialog = this;
  struct Restore {
    TLocOpenDialog* previous;
    ~Restore() { gExecutingDialog = previous; }
  } restore{previous};
  // Save dialogs also pass DefaultExt; open and picture dialogs go through OpenFile.
  if (Kind() == TLocFileDialogKind::Save)
    return platform::Dialogs().SaveFile(owner, Title, Filter, DefaultExt, initialPath, chosen);
  return platform::Dialogs().OpenFile(owner, Title, Filter, initialPath, chosen);
}

std::unique_ptr<QFileDialog> TLocFileDialogs::Build(QWidget* owner, TLocFileDialogKind kind, const std::string& title,
                                                    const std::string& filter, const std::string& initialPath) const {
  // The source is asked on each build, so the component active at that moment is used.
  TLocCustomLang* lang = source_ ? source_() : nullptr;
  if (kind == TLocFileDialogKind::Folder) {
    // A running folder browser builds its own window. Otherwise a temporary browser is built with
    // the source's component, the title and the initial folder.
    if (TLocBrowseForFolder* browser = TLocBrowseForFolder::Executing()) return browser->Build(owner);
    TLocBrowseForFolder browser;
    browser.SetLocLang(lang);
    browser.Title = title;
    browser.SelectedDir = initialPath;
    return BuildBrowserWindow(owner, browser, nullptr);
  }
  // The component that runs the dialog prepares it, once, and shows its title and filter as
  // its form's translation gave them; a dialog shown meanwhile by other code takes the
  // source's labels.
  TLocOpenDialog* const component = gExecutingDialog;
  // Clearing here rather than in Execute hands the component to exactly one Build.
  gExecutingDialog = nullptr;
  // The filter's separators are ASCII: it is rewritten in UTF-8, whatever its letters.
  const QString shownFilter = component ? QString::fromStdString(platform::QtFilter(component->FilterText().toStdString()))
                                        : platform::ToQ(platform::QtFilter(filter));
  auto dialog = std::make_unique<QFileDialog>(owner, component ? component->TitleText() : platform::ToQ(title),
                                              platform::ToQ(initialPath), shownFilter);
  // The labels and the new-folder widgets that TranslateFileDialog and Prepare change exist only
  // in Qt's non-native dialog.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  if (kind == TLocFileDialogKind::Save) dialog->setAcceptMode(QFileDialog::AcceptSave);
  else dialog->setFileMode(QFileDialog::ExistingFile);
  if (component) component->Prepare(*dialog);
  else TranslateFileDialog(*dialog, lang, kind);
  return dialog;
}

bool TLocFileDialogs::ChooseFolder(QWidget* owner, const std::string& title, const std::string& initialFolder,
                                   std::string& chosen) {
  auto dialog = Build(owner, TLocFileDialogKind::Folder, title, "", initialFolder);
  // A cancelled dialog, or one accepted with nothing selected, returns false and leaves `chosen`
  // unchanged.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
  chosen = platform::FromQ(dialog->selectedFiles().first());
  return true;
}

bool TLocFileDialogs::OpenFile(QWidget* owner, const std::string& title, const std::string& filter,
                               const std::string& initialPath, std::string& chosen) {
  auto dialog = Build(owner, TLocFileDialogKind::Open, title, filter, initialPath);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
  chosen = platform::FromQ(dialog->selectedFiles().first());
  return true;
}

bool TLocFileDialogs::SaveFile(QWidget* owner, const std::string& title, const std::string& filter,
                               const std::string& defaultExtension, const std::string& initialPath,
                               std::string& chosen) {
  auto dialog = Build(owner, TLocFileDialogKind::Save, title, filter, initialPath);
  // The suffix is added to a typed name that has none.
  dialog->setDefaultSuffix(platform::ToQ(defaultExtension));
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
  chosen = platform::FromQ(dialog->selectedFiles().first());
  return true;
}

std::unique_ptr<QMessageBox> TLocMessageBoxes::Frame(platform::MessageKind kind, const std::string& caption,
                                                     const std::string& text, bool question) const {
  TLocCustomLang* lang = source_ ? source_() : nullptr;
  // Errors and warnings keep their own icon even for a question. Only a non-error, non-warning
  // question gets the question icon.
  const QMessageBox::Icon icon = kind == platform::MessageKind::Error     ? QMessageBox::Critical
                                 : kind == platform::MessageKind::Warning ? QMessageBox::Warning
                                 : question                               ? QMessageBox::Question
                                                                          : QMessageBox::Information;
  // A question's default title is "Confirm", whatever its kind.
  const char* title = question ? "Confirm"
                      : kind == platform::MessageKind::Error   ? "Error"
                      : kind == platform::MessageKind::Warning ? "Warning"
                                                               : "Information";
  // A caption that is a standard title in the program's own words ("Avertissement") or in
  // the active language is shown in the active language; any other caption as it stands.
  QString shownCaption = caption.empty() ? DialogLabel(lang, title) : platform::ToQ(caption);
  // Compares the caption with the four standard captions, in the program's words and in the active
  // language, and the last match wins. An empty caption skips the loop because it already has the
  // default title.
  for (int i = 0; lang && !caption.empty() && i < 4; ++i)
    if (caption == ProgramDialogCaption(i) || caption == lang->DialogText(DialogCaption(i)))
      shownCaption = DialogLabel(lang, DialogCaption(i));
  // The active window may be null, in which case the box is top-level.
  return std::make_unique<QMessageBox>(icon, shownCaption, Lines(text), QMessageBox::NoButton,
                                       QApplication::activeWindow());
}

std::unique_ptr<QMessageBox> TLocMessageBoxes::Build(platform::MessageKind kind, const std::string& caption,
                                                     const std::string& text, bool question) const {
  TLocCustomLang* lang = source_ ? source_() : nullptr;
  // A question is framed as Information, so it gets the question icon and the "Confirm" title
  // whatever kind was passed.
  auto box = Frame(question ? platform::MessageKind::Information : kind, caption, text, question);
  if (question) {
    // Buttons are translated by their English texts, hot-key marks included. A missing translation
    // shows the English text.
    box->addButton(QMessageBox::Yes)->setText(DialogLabel(lang, "&Yes"));
    box->addButton(QMessageBox::No)->setText(DialogLabel(lang, "&No"));
  } else {
    box->addButton(QMessageBox::Ok)->setText(DialogLabel(lang, "OK"));
  }
  return box;
}

std::unique_ptr<QMessageBox> TLocMessageBoxes::BuildChoice(platform::MessageKind kind, const std::string& caption,
                                                           const std::string& text,
                                                           const std::vector<std::string>& buttons) const {
  // Always framed as a question, so the default title is "Confirm" while the icon still follows
  // `kind`.
  auto box = Frame(kind, caption, text, true);
  platform::AddChoiceButtons(*box, buttons);
  return box;
}

void TLocMessageBoxes::Show(platform::MessageKind kind, const std::string& caption, const std::string& text) {
  Build(kind, caption, text, false)->exec();
}

bool TLocMessageBoxes::Ask(const std::string& caption, const std::string& text) {
  auto box = Build(platform::MessageKind::Information, caption, text, true);
  box->exec();
  // Returns true only when Yes was clicked; closing the box any other way answers no.
  return box->clickedButton() == box->button(QMessageBox::Yes);
}

int TLocMessageBoxes::Choose(platform::MessageKind kind, const std::string& caption, const std::string& text,
                             const std::vector<std::string>& buttons) {
  auto box = BuildChoice(kind, caption, text, buttons);
  box->exec();
  // The helper that added the buttons also maps the clicked one back to its index.
  return platform::ChosenButton(*box);
}
