// Runs the whole program and ends it once it has shown a PNG picture through GDI+ (the file
// in PAKVUE_PROBE_PNG) and drawn, in the component search window, footprints whose names
// and texts hold characters that no window font has (the footprint file in PAKVUE_PROBE_CPS).
// Prints what it did; its exit code is the program's.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <cstdio>
#include <cstdlib>

#include "app/component_search_window.h"
#include "imaging/gdiplus_api.h"
#include "imaging/picture_loader.h"
#include "main/run_pakvue.h"

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void DrawAndQuit() {
  QImage picture;
  std::string error;
  const bool shown = LoadPicture(Env("PAKVUE_PROBE_PNG"), picture, error);
  std::printf("picture %s, GDI+ %s\n", shown ? "shown" : error.c_str(),
              gdiplus::GdiPlusAvailable() ? "loaded" : "absent");
  if (Dlg135) {
    TDlg135& d = *Dlg135;
    d.show();
    d.ListSource = 1;
    d.PathList = {Env("PAKVUE_PROBE_CPS")};
    d.RB2->setChecked(true);
    d.RB1Click();
    d.CBNom->setChecked(true);
    d.grab();  // the cell, its footprint's texts and its label
    d.RB1->setChecked(true);
    d.RB1Click();
    d.LoadPreviewComponent(d.PathList[0]);
    d.grab();  // the footprint alone
    std::printf("footprint %s drawn\n", d.LoadedPath.c_str());
  }
  // Text that sends Qt to other fonts, drawn straight.
  QImage image(200, 40, QImage::Format_ARGB32);
  QPainter painter(&image);
  painter.drawText(5, 30, QStringLiteral(u"NU\u0000L \u0081 \u4E2D"));
  painter.end();
  std::fflush(stdout);
  QApplication::quit();
}

}  // namespace

int main(int argc, char** argv) { return RunPakvue(argc, argv, DrawAndQuit); }
