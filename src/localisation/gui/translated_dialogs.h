#pragma once
// The standard dialogs in the active language of a translation component: the file
// dialogs' labels (look in, file name, file type, accept, reject), the picture dialog's
// panel and the folder browser's, set from the component's DlgsCaptions, and the message
// boxes' titles and buttons. A text without translation keeps Qt's own.
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "localisation/gui/loc_qt_text.h"
#include "localisation/translation_component.h"
#include "platform/gui/file_dialogs.h"
#include "platform/messages.h"

// The component whose DlgsCaptions translate a dialog; nullptr: Qt's own texts.
using TLocLangSource = std::function<TLocCustomLang*()>;

enum class TLocFileDialogKind { Open, Save, Folder };
// Sets the labels of a non-native file dialog from the component's DlgsCaptions.
void TranslateFileDialog(QFileDialog& dialog, TLocCustomLang* lang, TLocFileDialogKind kind);

// A dialog's reference to its translation component (`locLang`): setting one turns the
// component's NeedAllDlgs on, and the reference becomes none when the component goes.
class TLocLangLink {
 public:
  TLocLangLink() = default;
  ~TLocLangLink() { Set(nullptr); }
  TLocLangLink(const TLocLangLink&) = delete;
  TLocLangLink& operator=(const TLocLangLink&) = delete;
  TLocCustomLang* Get() const { return lang_; }
  void Set(TLocCustomLang* lang);

 private:
  TLocCustomLang* lang_ = nullptr;
  int notification_ = -1;
};

// The open, save and picture-open dialogs of a form: their filter and title (translated
// with the form's other texts) and the translation component of their labels (`locLang`;
// none: Qt's own texts, which follow the program's language through Qt's translations).
class TLocOpenDialog : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Filter READ FilterText WRITE SetFilterText)
  Q_PROPERTY(QString Title READ TitleText WRITE SetTitleText)
 public:
  // `filter` in the Windows form "Description|*.ext;*.ext2".
  TLocOpenDialog(QObject* owner, const char* name, const std::string& filter);
  ~TLocOpenDialog() override;
  std::string Filter, Title, DefaultExt;
  TLocCustomLang* LocLang() const { return locLang_.Get(); }
  void SetLocLang(TLocCustomLang* lang) { locLang_.Set(lang); }
  QString FilterText() const;
  void SetFilterText(const QString& text);
  QString TitleText() const;
  void SetTitleText(const QString& text);
  virtual TLocFileDialogKind Kind() const { return TLocFileDialogKind::Open; }
  // Shows the dialog through the program's file dialogs (platform::Dialogs()), starting on
  // `initialPath`; true with the chosen file. While it runs, the program's TLocFileDialogs
  // builds the dialog as this component prepares it.
  bool Execute(QWidget* owner, const std::string& initialPath, std::string& chosen);
  // Prepares `dialog` as this dialog shows it (labels in the language of locLang).
  virtual void Prepare(QFileDialog& dialog) const { TranslateFileDialog(dialog, LocLang(), Kind()); }
  // The component whose Execute runs now, or nullptr.
  static TLocOpenDialog* Executing();

 private:
  // A text that the form's translation gave a property: the bytes it left in the field (in
  // the code page of the form's character set) and the Qt text itself, which the dialog
  // shows while the field still holds those bytes.
  struct GivenText {
    std::string bytes;
    QString text;
  };
  int FormCharset() const;
  void Give(std::string& field, GivenText& given, const QString& text);
  static QString Shown(const std::string& field, const GivenText& given);

  TLocLangLink locLang_;
  GivenText filterGiven_, titleGiven_;
};
class TLocSaveDialog : public TLocOpenDialog {
  Q_OBJECT
 public:
  using TLocOpenDialog::TLocOpenDialog;
  TLocFileDialogKind Kind() const override { return TLocFileDialogKind::Save; }
};
// The open dialog with a picture panel beside the files: "PictureLabel" ("Picture:", or the
// size of the picture shown), "PaintPanel" (the picture, or "(None)") and "PreviewButton"
// (hint "Preview"), which opens the picture whole in the window "PreviewForm" ("Preview").
// Its texts come from locLang's DlgsCaptions, or without one through Qt's translation
// (context "TLocOpenPictureDialog"), English when nothing translates them.
class TLocOpenPictureDialog : public TLocOpenDialog {
  Q_OBJECT
 public:
  using TLocOpenDialog::TLocOpenDialog;
  void Prepare(QFileDialog& dialog) const override;
  // One of "Preview", "Picture:" and "(None)" as this dialog shows it.
  QString Text(const char* english) const;
};
// The largest picture the panel and the preview decode (pixels the file's header declares).
constexpr long long kMaxPreviewPixels = 64ll << 20;
// Decodes a picture file for the picture dialog's panel and preview: true with the picture,
// false for a file it does not show. By default Qt's reader, for a picture whose header
// declares at most kMaxPreviewPixels; a program sets the reader of its own pictures, so that
// the dialog refuses what its thumbnails refuse. An empty reader puts the default back.
using TLocPictureReader = std::function<bool(const QString& path, QImage& picture)>;
void SetPictureDialogReader(TLocPictureReader reader);

// The browse options of the folder browser; each has the value of the shell's flag of the
// same meaning (BrowseFlagValue). On Qt: ReturnOnlyFSDirs and ReturnFSAncestors always hold
// (every folder is a file-system folder); EditBox shows the name box; Validate reports a
// typed name that names no folder through OnValidateFailed instead of Qt's message;
// NewDialogStyle lets the user make, rename and delete folders in the browser (without it
// the browser is read-only); BrowseIncludeFiles lists the files too and lets one be chosen;
// StatusText shows the selected path under the list; Shareable (and CanCreateSpecialFolder,
// which adds the same value) puts the mounted removable and network places in the side
// bar. BrowseForComputer, BrowseForPrinter, BrowseIncludeURLs and DontGoBelowDomain have no
// counterpart and change nothing.
enum class TBIFlag {
  BrowseForComputer, BrowseForPrinter, BrowseIncludeFiles, BrowseIncludeURLs, DontGoBelowDomain,
  EditBox, NewDialogStyle, ReturnFSAncestors, ReturnOnlyFSDirs, Shareable, StatusText, Validate
};
using TBIFlags = std::set<TBIFlag>;
int BrowseFlagValue(TBIFlag flag);

// The special folders that can root the browser, each mapped to its folder on this system.
enum class TCSIDL {
  csAdminTools, csAltStartUp, csAppData, csBitBucket, csCommon_AdminTools, csCommon_AppData,
  csCommon_DesktopDirectory, csCommon_Documents, csCommon_Favorites, csCommon_Programs,
  csCommon_StartMenu, csCommon_Startup, csCommon_Templates, csControls, csCookies, csDesktop,
  csDesktopDirectory, csDrives, csFavories, csFonts, csHistory, csInternet, csInernet_Cashe,
  csLocal_AppData, csMyMusic, csMyPictures, csNetHood, csNetwork, csPersonal, csPrinters,
  csPrintHood, csProfile, csProgram_Files, csProgram_Files_Common, csPrograms, csRecent,
  csSendTo, csStartMenu, csStartUp, csSystemDir, csTemplates, csWindowsDir
};
// The folder that roots the browser: empty for the desktop and the computer, whose tree is
// the whole file system, and for the special folders this system does not have.
std::string SpecialFolderPath(TCSIDL folder);
// The mounted removable and network places of this system (existing folders only).
std::vector<std::string> SharedPlaces();

// The folder browser: Qt's non-native file dialog in folder mode.
class TLocBrowseForFolder {
 public:
  TLocBrowseForFolder() = default;
  ~TLocBrowseForFolder();
  TLocBrowseForFolder(const TLocBrowseForFolder&) = delete;
  TLocBrowseForFolder& operator=(const TLocBrowseForFolder&) = delete;

  bool CanCreateSpecialFolder = false;
  std::string DialogCaption;  // the window's caption when not empty, else Title
  TBIFlags Flags{TBIFlag::ReturnFSAncestors, TBIFlag::ReturnOnlyFSDirs};
  TCSIDL RootFolder = TCSIDL::csDesktop;  // the browser does not leave this folder
  std::string SelectedDir;  // the initial folder on entry, the chosen one on return
  std::string Title;        // the text above the tree
  TLocCustomLang* LocLang() const { return locLang_.Get(); }
  void SetLocLang(TLocCustomLang* lang) { locLang_.Set(lang); }
  // Called once the browser has opened and been translated (Window() is the browser).
  std::function<void(TLocBrowseForFolder*)> OnShow;
  // Called with the path of each newly selected folder.
  std::function<void(TLocBrowseForFolder*, const std::string& path)> OnSelectionChanged;
  // Called (with Validate) with a typed text that names no folder; the browser stays open.
  std::function<void(TLocBrowseForFolder*, const std::string& typed)> OnValidateFailed;

  // The shell's browse flags these options give: every flag's value, and 0x8000 when
  // CanCreateSpecialFolder.
  int BrowseFlags() const;
  // Shows the browser through the program's file dialogs (platform::Dialogs()); true with
  // SelectedDir the chosen folder; cancelled: false and SelectedDir unchanged.
  bool Execute(QWidget* owner);
  // The browser as Execute shows it, its events tied to this component (tests show it
  // themselves). `owner` is its parent.
  std::unique_ptr<QFileDialog> Build(QWidget* owner);
  // The browser's window while it is shown, else nullptr.
  QFileDialog* Window() const { return window_; }
  // The component whose Execute runs now, or nullptr.
  static TLocBrowseForFolder* Executing();

 private:
  friend class TLocBrowserWindow;
  TLocLangLink locLang_;
  QFileDialog* window_ = nullptr;
};

// The program's file dialogs with translated labels: a dialog that a component's Execute
// shows is built as that component prepares it (its own locLang, none: Qt's texts); any
// other takes the labels of the source's component.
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
  int Choose(platform::MessageKind kind, const std::string& caption, const std::string& text,
             const std::vector<std::string>& buttons) override;
  // The box as it is shown (for tests: nothing runs); a question has Yes and No.
  std::unique_ptr<QMessageBox> Build(platform::MessageKind kind, const std::string& caption,
                                     const std::string& text, bool question) const;
  // The box of Choose as it is shown: the answers given in the caller's words.
  std::unique_ptr<QMessageBox> BuildChoice(platform::MessageKind kind, const std::string& caption,
                                           const std::string& text, const std::vector<std::string>& buttons) const;

 private:
  // The box without buttons: icon, caption in the active language, text.
  std::unique_ptr<QMessageBox> Frame(platform::MessageKind kind, const std::string& caption,
                                     const std::string& text, bool question) const;
  TLocLangSource source_;
};
