// The folder browser: its options, its special folders, and its window (Qt's non-native
// file dialog in folder mode).
#include "localisation/gui/folder_browser_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QStandardPaths>
#include <QUrl>
#include <unistd.h>

#include <vector>

#include "platform/gui/file_dialogs.h"
#include "platform/qtext.h"

namespace {

// The shell's value of each flag, in TBIFlag order.
constexpr int kFlagValues[] = {0x1000, 0x2000, 0x4000, 0x80, 0x2, 0x10, 0x40, 0x8, 0x1, 0x8000, 0x4, 0x20};
// CanCreateSpecialFolder adds this value to the flags.
constexpr int kCanCreateSpecialFolderValue = 0x8000;

// The browser whose Execute is running, reported by Executing(). Execute sets it and puts the
// previous one back on return; Build and the browser's destructor clear it when it points at their
// browser.
TLocBrowseForFolder* gExecutingBrowser = nullptr;

bool Has(const TBIFlags& flags, TBIFlag flag) { return flags.count(flag) > 0; }

QString Location(QStandardPaths::StandardLocation location) { return QStandardPaths::writableLocation(location); }

// `path` is `root` or lies below it.
bool Under(const QString& path, const QString& root) {
  // The test is textual, on cleaned paths, and follows no links. Adding "/" to the root keeps
  // "/data2" from counting as under "/data", and a root of "/" holds every path.
  const QString p = QDir::cleanPath(path), r = QDir::cleanPath(root);
  return r == QStringLiteral("/") || p == r || p.startsWith(r + u'/');
}

// Maps the shell's folder ids to freedesktop places, with several ids sharing one place. The
// window reads an empty result as no root, so the user may browse anywhere.
QString SpecialFolder(TCSIDL folder) {
  const QString home = QDir::homePath();
  const QString data = Location(QStandardPaths::GenericDataLocation);
  const QString config = Location(QStandardPaths::GenericConfigLocation);
  switch (folder) {
    case TCSIDL::csAltStartUp:
    case TCSIDL::csStartUp: return config + QStringLiteral("/autostart");
    case TCSIDL::csCommon_Startup: return QStringLiteral("/etc/xdg/autostart");
    case TCSIDL::csAppData: return config;
    case TCSIDL::csLocal_AppData: return data;
    case TCSIDL::csCommon_AppData: return QStringLiteral("/usr/share");
    case TCSIDL::csBitBucket: return data + QStringLiteral("/Trash/files");
    case TCSIDL::csPrograms:
    case TCSIDL::csStartMenu: return data + QStringLiteral("/applications");
    case TCSIDL::csCommon_Programs:
    case TCSIDL::csCommon_StartMenu: return QStringLiteral("/usr/share/applications");
    case TCSIDL::csDesktopDirectory: return Location(QStandardPaths::DesktopLocation);
    case TCSIDL::csFonts: return Location(QStandardPaths::FontsLocation);
    case TCSIDL::csInernet_Cashe: return Location(QStandardPaths::GenericCacheLocation);
    case TCSIDL::csMyMusic: return Location(QStandardPaths::MusicLocation);
    case TCSIDL::csMyPictures: return Location(QStandardPaths::PicturesLocation);
    case TCSIDL::csPersonal: return Location(QStandardPaths::DocumentsLocation);
    case TCSIDL::csProfile: return home;
    case TCSIDL::csTemplates: return home + QStringLiteral("/Templates");
    case TCSIDL::csProgram_Files: return QStringLiteral("/opt");
    case TCSIDL::csProgram_Files_Common: return QStringLiteral("/usr/share");
    case TCSIDL::csSystemDir: return QStringLiteral("/usr/bin");
    case TCSIDL::csWindowsDir: return QStringLiteral("/usr");
    default: return {};  // the desktop, the computer, and what this system does not have
  }
}

// Where a browser without a selected folder opens.
QString StartFolder(TCSIDL folder, const QString& root) {
  // A root always wins. Without one, csDrives opens at "/" and every other folder at the desktop,
  // or at the home folder when there is no desktop folder.
  if (!root.isEmpty()) return root;
  if (folder == TCSIDL::csDrives) return QStringLiteral("/");
  const QString desktop = Location(QStandardPaths::DesktopLocation);
  return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

}  // namespace

// The browser's window: it keeps to its root, reports a typed name that names no folder,
// and hands its events to the component.
class TLocBrowserWindow : public QFileDialog {
 public:
  TLocBrowserWindow(QWidget* owner, const TLocBrowseForFolder& settings, TLocBrowseForFolder* events)
      : QFileDialog(owner), flags_(settings.Flags), events_(events) {
    // The constructor depends on Qt's widget dialog: its grid layout and its children named
    // fileNameEdit and fileNameLabel do not exist in a native dialog.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::Directory);
    // Files are listed only with BrowseIncludeFiles, and only then does accept take a chosen file.
    setOption(QFileDialog::ShowDirsOnly, !Has(flags_, TBIFlag::BrowseIncludeFiles));
    setOption(QFileDialog::ReadOnly, !Has(flags_, TBIFlag::NewDialogStyle));
    // The caption takes precedence over the title for the window title; the title is also shown
    // inside the dialog by ShowTitle.
    if (!settings.DialogCaption.empty()) setWindowTitle(platform::ToQ(settings.DialogCaption));
    else if (!settings.Title.empty()) setWindowTitle(platform::ToQ(settings.Title));
    root_ = SpecialFolder(settings.RootFolder);
    const QString selected = platform::ToQ(settings.SelectedDir);
    // A preselected folder outside the root is ignored, and the dialog opens at the start folder
    // instead. The test uses the absolute path, so a relative folder is resolved against the
    // working folder.
    if (!selected.isEmpty() && (root_.isEmpty() || Under(QFileInfo(selected).absoluteFilePath(), root_)))
      setDirectory(selected);
    else
      setDirectory(StartFolder(settings.RootFolder, root_));
    // With a root, the sidebar holds only the root in place of Qt's places.
    QList<QUrl> places = root_.isEmpty() ? sidebarUrls() : QList<QUrl>{QUrl::fromLocalFile(root_)};
    // Shared mount folders are added when asked for, but only those under the root.
    if (Has(flags_, TBIFlag::Shareable) || settings.CanCreateSpecialFolder)
      for (const std::string& place : SharedPlaces())
        if (root_.isEmpty() || Under(platform::ToQ(place), root_)) places.append(QUrl::fromLocalFile(platform::ToQ(place)));
    setSidebarUrls(places);
    // A child that is not found, as in another layout of Qt's dialog, is simply left visible.
    if (!Has(flags_, TBIFlag::EditBox))
      for (const char* name : {"fileNameEdit", "fileNameLabel"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->hide();
    if (!settings.Title.empty()) ShowTitle(platform::ToQ(settings.Title));
    // The status label goes on a new last row spanning all columns (-1). It is added after
    // ShowTitle has moved the rows down, so it stays at the bottom.
    if (Has(flags_, TBIFlag::StatusText)) {
      status_ = new QLabel(this);
      status_->setObjectName(QStringLiteral("StatusText"));
      if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->addWidget(status_, grid->rowCount(), 0, 1, -1);
    }
    TranslateFileDialog(*this, settings.LocLang(), TLocFileDialogKind::Folder);
    // However a folder outside the root is entered, the dialog is sent back to the root.
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
      if (!root_.isEmpty() && !Under(folder, root_)) setDirectory(root_);
    });
    // events_ is read on each call, so after DropEvents the handler is no longer called, while the
    // status label keeps showing the highlighted path.
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
      if (status_) status_->setText(path);
      if (events_ && events_->OnSelectionChanged) events_->OnSelectionChanged(events_, platform::FromQ(path));
    });
    // The component learns its window at once; showEvent sets it again at the first show.
    if (events_) events_->window_ = this;
  }
  // window_ is cleared only when it still points here, since a later window of the same component
  // may have replaced it.
  ~TLocBrowserWindow() override {
    if (events_ && events_->window_ == this) events_->window_ = nullptr;
  }
  // The component is going: no more events.
  void DropEvents() { events_ = nullptr; }

  void accept() override {
    QString typed;
    // The typed text is used only for the OnValidateFailed report. The choice itself comes from
    // selectedFiles, or from the current folder when nothing is selected.
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) typed = edit->text();
    const QStringList files = selectedFiles();
    const QString path = files.isEmpty() ? directory().absolutePath() : files.first();
    const QFileInfo info(path);
    const bool inside = root_.isEmpty() || Under(info.absoluteFilePath(), root_);
    if (inside && info.isDir()) return QFileDialog::accept();
    // A file, allowed by BrowseIncludeFiles, closes the dialog through QDialog::accept, skipping
    // QFileDialog's own handling of the selection.
    if (inside && info.isFile() && Has(flags_, TBIFlag::BrowseIncludeFiles)) return QDialog::accept();
    // Every other case lands here: a path outside the root, a path that does not exist, or a file
    // without BrowseIncludeFiles. With Validate, the handler gets the typed text when there is
    // some, otherwise the path.
    if (Has(flags_, TBIFlag::Validate)) {
      // The browser stays open, whether or not anyone is told.
      if (events_ && events_->OnValidateFailed)
        events_->OnValidateFailed(events_, platform::FromQ(typed.isEmpty() ? path : typed));
      return;
    }
    // Qt tells the user that the folder does not exist; a folder outside the root is refused.
    if (inside) QFileDialog::accept();
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QFileDialog::showEvent(event);
    // OnShow is raised once per window, at its first show; a window whose events were dropped
    // raises nothing.
    if (shown_ || !events_) return;
    shown_ = true;
    events_->window_ = this;
    if (events_->OnShow) events_->OnShow(events_);
  }

 private:
  // Puts `title` on a row of its own above the folder bar and the tree.
  void ShowTitle(const QString& title) {
    // Without a grid layout, no title is shown.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid) return;
    struct Placed {
      QLayoutItem* item;
      int row, column, rowSpan, columnSpan;
    };
    std::vector<Placed> placed;
    // Items are taken from the last index down, and each position is read before takeAt, because
    // taking an item renumbers those after it.
    for (int i = grid->count() - 1; i >= 0; --i) {
      Placed p{nullptr, 0, 0, 0, 0};
      grid->getItemPosition(i, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
      p.item = grid->takeAt(i);
      placed.push_back(p);
    }
    // Each item goes back one row lower with its columns and spans kept, which frees row 0 for the
    // label spanning all columns.
    for (const Placed& p : placed) grid->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan);
    auto* label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("TitleText"));
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, -1);
  }

  // This is a copy: later changes to the component's Flags do not reach an open window.
  TBIFlags flags_;
  // Null when the window has no component, or after DropEvents.
  TLocBrowseForFolder* events_;
  // Empty means no root, so every folder is allowed.
  QString root_;
  QLabel* status_ = nullptr;
  bool shown_ = false;
};

// The enum's value indexes kFlagValues, so the table must follow TBIFlag's order entry for entry.
int BrowseFlagValue(TBIFlag flag) { return kFlagValues[static_cast<int>(flag)]; }

std::string SpecialFolderPath(TCSIDL folder) { return platform::FromQ(SpecialFolder(folder)); }

// The candidates are /mnt, /media and this user's gvfs folder under /run/user, plus /media/USER
// and /run/media/USER when USER is set. Only those that are folders at the time of the call are
// returned, in that order.
std::vector<std::string> SharedPlaces() {
  const QString user = qEnvironmentVariable("USER");
  QStringList candidates = {QStringLiteral("/mnt"), QStringLiteral("/media"),
                            QStringLiteral("/run/user/%1/gvfs").arg(::getuid())};
  if (!user.isEmpty()) candidates << QStringLiteral("/media/") + user << QStringLiteral("/run/media/") + user;
  std::vector<std::string> places;
  for (const QString& c : candidates)
    if (QFileInfo(c).isDir()) places.push_back(platform::FromQ(c));
  return places;
}

std::unique_ptr<QFileDialog> BuildBrowserWindow(QWidget* owner, const TLocBrowseForFolder& settings,
                                                TLocBrowseForFolder* events) {
  return std::make_unique<TLocBrowserWindow>(owner, settings, events);
}

TLocBrowseForFolder::~TLocBrowseForFolder() {
  if (gExecutingBrowser == this) gExecutingBrowser = nullptr;
  // The window loses its pointer to the component, so it raises no events into a destroyed
  // component. When the window goes first, its own destructor clears window_.
  if (window_) static_cast<TLocBrowserWindow*>(window_)->DropEvents();
}

int TLocBrowseForFolder::BrowseFlags() const {
  // CanCreateSpecialFolder is no TBIFlag but still adds its value to the ORed flags.
  int value = CanCreateSpecialFolder ? kCanCreateSpecialFolderValue : 0;
  for (TBIFlag flag : Flags) value |= BrowseFlagValue(flag);
  return value;
}

TLocBrowseForFolder* TLocBrowseForFolder::Executing() { return gExecutingBrowser; }

bool TLocBrowseForFolder::Execute(QWidget* owner) {
  // Executing() returns this browser during the call. The Restore guard puts the previous one back
  // on every return, so nested Execute calls unwind in order.
  TLocBrowseForFolder* const previous = gExecutingBrowser;
  gExecutingBrowser = this;
  struct Restore {
    TLocBrowseForFolder* previous;
    ~Restore() { gExecutingBrowser = previous; }
  } restore{previous};
  std::string chosen;
  // Cancelling, or a dialog that returns no folder, leaves SelectedDir as it was.
  if (!platform::Dialogs().ChooseFolder(owner, Title, SelectedDir, chosen) || chosen.empty()) return false;
  SelectedDir = chosen;
  return true;
}

std::unique_ptr<QFileDialog> TLocBrowseForFolder::Build(QWidget* owner) {
  // Executing() therefore reports this browser only until its window is built.
  if (gExecutingBrowser == this) gExecutingBrowser = nullptr;  // built once per Execute
  return BuildBrowserWindow(owner, *this, this);
}
