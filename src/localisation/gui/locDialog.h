#pragma once
// The standard dialogs in the active language of a translation component: the file
// dialogs' labels (look in, file name, file type, accept, reject) and the folder
// browser's, set through QFileDialog::setLabelText from the component's DlgsCaptions, and
// the message boxes' titles and buttons. A text without translation keeps Qt's own.
#include <QFileDialog>
#include <QMessageBox>
#include <functional>
#include <memory>
#include <string>

#include "localisation/locComp.h"
#include "platform/gui/file_dialogs.h"
#include "platform/messages.h"

// The component whose DlgsCaptions translate a dialog; nullptr: Qt's own texts.
using TLocLangSource = std::function<TLocCustomLang*()>;

enum class TLocFileDialogKind { Open, Save, Folder };
// Sets the labels of a non-native file dialog from the component's DlgsCaptions.
void TranslateFileDialog(QFileDialog& dialog, TLocCustomLang* lang, TLocFileDialogKind kind);

// The open, save and picture-open dialogs of a form: their filter and title (translated
// with the form's other texts) and the translation component of their labels (`locLang`).
class TLocOpenDialog : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Filter READ FilterText WRITE SetFilterText)
  Q_PROPERTY(QString Title READ TitleText WRITE SetTitleText)
 public:
  // `filter` in the Windows form "Description|*.ext;*.ext2".
  TLocOpenDialog(QObject* owner, const char* name, const std::string& filter);
  std::string Filter, Title;
  TLocCustomLang* locLang = nullptr;
  void SetLocLang(TLocCustomLang* lang);  // turns the component's NeedAllDlgs on
  QString FilterText() const;
  void SetFilterText(const QString& text);
  QString TitleText() const;
  void SetTitleText(const QString& text);
  virtual TLocFileDialogKind Kind() const { return TLocFileDialogKind::Open; }
  // Prepares `dialog` as this dialog shows it (translated labels).
  void Prepare(QFileDialog& dialog) const { TranslateFileDialog(dialog, locLang, Kind()); }
};
class TLocSaveDialog : public TLocOpenDialog {
  Q_OBJECT
 public:
  using TLocOpenDialog::TLocOpenDialog;
  TLocFileDialogKind Kind() const override { return TLocFileDialogKind::Save; }
};
class TLocOpenPictureDialog : public TLocOpenDialog {
  Q_OBJECT
 public:
  using TLocOpenDialog::TLocOpenDialog;
};

// The folder browser.
class TLocBrowseForFolder {
 public:
  TLocCustomLang* locLang = nullptr;
  std::string DialogCaption, SelectedDir, Title;
  bool CanCreateSpecialFolder = false;
  // Shows the browser on SelectedDir; true with SelectedDir the chosen folder.
  bool Execute(QWidget* owner);
  void Prepare(QFileDialog& dialog) const;
};

// The program's file dialogs with translated labels.
class TLocFileDialogs : public platform::FileDialogs {
 public:
  explicit TLocFileDialogs(TLocLangSource source) : source_(std::move(source)) {}
  bool ChooseFolder(QWidget* owner, const std::string& title, const std::string& initialFolder,
                    std::string& chosen) override;
  bool OpenFile(QWidget* owner, const std::string& title, const std::string& filter,
                const std::string& initialPath, std::string& chosen) override;
  bool SaveFile(QWidget* owner, const std::string& title, const std::string& filter,
                const std::string& defaultExtension, const std::string& initialPath,
                std::string& chosen) override;
  // The dialog as it is shown (for tests: nothing runs).
  std::unique_ptr<QFileDialog> Build(QWidget* owner, TLocFileDialogKind kind, const std::string& title,
                                     const std::string& filter, const std::string& initialPath) const;

 private:
  TLocLangSource source_;
};

// The program's message boxes with translated titles and buttons.
class TLocMessageBoxes : public platform::MessageSink {
 public:
  explicit TLocMessageBoxes(TLocLangSource source) : source_(std::move(source)) {}
  void Show(platform::MessageKind kind, const std::string& caption, const std::string& text) override;
  bool Ask(const std::string& caption, const std::string& text) override;
  // The box as it is shown (for tests: nothing runs); a question has Yes and No.
  std::unique_ptr<QMessageBox> Build(platform::MessageKind kind, const std::string& caption,
                                     const std::string& text, bool question) const;

 private:
  TLocLangSource source_;
};
