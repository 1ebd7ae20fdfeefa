// The main window's about and help buttons.
#include <memory>

#include "app/main_window.h"
#include "app/about_box.h"
#include "common/help_router.h"
#include "common/version_info.h"

void TChild::Button7Click() {
  std::unique_ptr<TDlgInfo> info(TDlgInfo::CreateInfo(this, VersionLogiciel, "Pakvue"));
  info->exec();
}

void TChild::BitBtn2Click() { ShowHelp(""); }
