// Pakvue's life: the application object, the main window and the translation form, the
// event loop, and the shutdown (pakvue_main.cpp holds `main`).
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/component_search_window.h"
#include "app/translation_form.h"
#include "app/main_window.h"
#include "app/program_picture_readers.h"
#include "main/run_pakvue.h"
#include "common/files_and_programs.h"
#include "common/controls/color_panel.h"
#include "common/help_viewer.h"
#include "common/help_router.h"
#include "engine/gui/component_3d_options_dialog.h"
#include "imaging/gdiplus_png_picture.h"
#include "imaging/picture_loader.h"
#include "common/version_info.h"
#include "platform/cp1252.h"
#include "platform/gui/guarded_application.h"
#include "localisation/gui/translated_dialogs.h"
#include "localisation/gui/loc_form.h"

namespace {

// Shuts GDI+ down when it is destroyed. GDI+ ends fontconfig as it shuts down, and fontconfig
// aborts the process when Qt still holds the fonts it took for a character that the window
// fonts lack (a NUL, a C1 control, a Chinese letter...): declared before the application
// object, it runs once the application and every window are gone.
struct GdiPlusShutdownAtExit {
  ~GdiPlusShutdownAtExit() { gdiplus::FinalizeGdiPlusUnits(); }
};

}  // namespace

int RunPakvue(int argc, char** argv, const std::function<void()>& started) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* platformName = std::getenv("QT_QPA_PLATFORM");
  if ((!display || !*display) && (!wayland || !*wayland) && (!platformName || !*platformName)) {
    std::fprintf(stderr, "Pakvue needs a desktop session: no DISPLAY or WAYLAND_DISPLAY is set.\n");
    return 1;
  }
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(platform::Utf8ToCp1252(argv[i]));

  SetProductVersion(10);
  InitHelpFuncs(arguments);

  const GdiPlusShutdownAtExit gdiplusShutdown;
  platform::GuardedApplication app(argc, argv);
  // Message boxes and file dialogs speak the main window's language.
  auto mainWindowLang = []() -> TLocCustomLang* { return Child ? FormLang(Child) : nullptr; };
  TLocMessageBoxes messageBoxes(mainWindowLang);
  platform::SetMessages(&messageBoxes);
  TLocFileDialogs fileDialogs(mainWindowLang);
  platform::SetDialogs(&fileDialogs);
  InstallLocScreen();

  SetColorIniFileName(SuiteColorIniFileName());
  InstallProgramPictureReaders();

  InstallOption3DDialog();
  // The help hook takes the application's help requests over.
  InitHelpHook();

  TChild child;
  // The component search window reads the suite's folders (the footprint folders among
  // them, written with their defaults on the first start) and keeps its state.
  TDlg135 search(&child);
  TFTrad translation;
  FTrad = &translation;
  FTrad->SwitchLanguage();
  // Without a window manager, maximising does nothing: fill the screen ourselves.
  if (QScreen* screen = app.primaryScreen()) child.resize(screen->availableGeometry().size());
  child.showMaximized();
  if (started) QTimer::singleShot(0, started);
  const int result = app.exec();
  // The help hook closes the help viewers the program started.
  FinishHelpHook();
  UnbindHtmlHelp();
  // The windows and the application go; then the PNG class unregisters and releases its
  // images, and GDI+ shuts down (gdiplusShutdown).
  platform::SetMessages(nullptr);
  platform::SetDialogs(nullptr);
  return result;
}
