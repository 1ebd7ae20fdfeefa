/*
 * Colours are held as Windows-style 32-bit values with red in the low byte and are converted to
 * and from QColor where they meet Qt. TMaColorDialog loads its custom-colour entries from the
 * "ColorPerso" section of a profile file when constructed. It installs them as Qt's custom colours
 * before each run, reads all sixteen slots back afterwards and writes them to the file when
 * destroyed. TColorPanel shows one colour and opens that dialog on a left click.
 */
#include "common/controls/color_panel.h"

#include <QMouseEvent>
#include <cstdio>

#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace {
std::string g_colorIniFile;
const char* const kSection = "ColorPerso";
const int kCustomCount = 16;

// Six uppercase hex digits of the low 24 bits, most significant first; e.g. 0x0000FF gives
// "0000FF".
std::string HexBGR(uint32_t value) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s(6, '0');
  for (int i = 5; i >= 0; --i, value >>= 4) s[i] = digits[value & 0xF];
  return s;
}

// "ColorX=BBGGRR": the slot X (A..P) and the colour; false for another text.
bool ParseEntry(const std::string& entry, int& slot, int32_t& color) {
  // Needs at least "ColorA=" plus one digit: position 5 holds the slot letter and position 6 the
  // "=".
  if (entry.size() < 8 || entry.compare(0, 5, "Color") != 0 || entry[6] != '=') return false;
  slot = entry[5] - 'A';
  if (slot < 0 || slot >= kCustomCount) return false;
  long long v = 0;
  if (!platform::ParseInteger("$" + entry.substr(7), v) || v < 0 || v > 0xFFFFFF) return false;
  color = static_cast<int32_t>(v);
  return true;
}
}  // namespace

std::function<bool(TMaColorDialog&)> TMaColorDialog::Runner;

void SetColorIniFileName(const std::string& fileName) { g_colorIniFile = fileName; }
const std::string& ColorIniFileName() { return g_colorIniFile; }

// Red is the low byte, green the next and blue the third; e.g. 0x00FF8000 gives red 0, green 0x80
// and blue 0xFF. The top byte is ignored.
QColor WinColorToQColor(int32_t color) {
  const uint32_t c = static_cast<uint32_t>(color);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int32_t QColorToWinColor(const QColor& color) {
  return static_cast<int32_t>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

TMaColorDialog::TMaColorDialog(QWidget* parent) : QColorDialog(parent) { LoadCustomColors(); }

TMaColorDialog::~TMaColorDialog() { SaveCustomColors(); }

int32_t TMaColorDialog::Color() const { return QColorToWinColor(currentColor()); }
void TMaColorDialog::SetColor(int32_t color) { setCurrentColor(WinColorToQColor(color)); }

void TMaColorDialog::LoadCustomColors() {
  if (g_colorIniFile.empty() || !platform::FileExists(g_colorIniFile)) return;
  platform::ProfileFile ini(g_colorIniFile);
  for (int i = 0; i < kCustomCount; ++i) {
    // Each stored value is kept as its raw text and empty keys are skipped, so the list may hold
    // fewer than sixteen entries; the slot comes from the text itself, not from the key's number.
    std::string value = ini.ReadString(kSection, "nColor" + platform::IntToText(i), "");
    if (!value.empty()) CustomColors.push_back(value);
  }
}

void TMaColorDialog::SaveCustomColors() const {
  if (g_colorIniFile.empty()) return;
  platform::ProfileFile ini(g_colorIniFile);
  // Entry i goes under the key "nColor" plus i, the same keys LoadCustomColors reads; keys beyond
  // the list's length keep whatever the file already holds.
  for (size_t i = 0; i < CustomColors.size(); ++i)
    ini.WriteString(kSection, "nColor" + platform::IntToText(static_cast<long long>(i)),
                    CustomColors[i]);
}

bool TMaColorDialog::Execute() {
  // Every slot is reset to white first, so slots without a valid entry show white rather than what
  // an earlier dialog left there.
  for (int i = 0; i < kCustomCount; ++i) QColorDialog::setCustomColor(i, QColor(Qt::white));
  for (const std::string& entry : CustomColors) {
    int slot = 0;
    int32_t color = 0;
    if (ParseEntry(entry, slot, color)) QColorDialog::setCustomColor(slot, WinColorToQColor(color));
  }
  // A Runner, when set, takes the place of exec and decides the result.
  const bool ok = Runner ? Runner(*this) : exec() == QDialog::Accepted;
  CustomColors.clear();
  // All sixteen slots are read back whether the dialog was accepted or cancelled, as "ColorA=" to
  // "ColorP=" followed by the colour in hex.
  for (int i = 0; i < kCustomCount; ++i)
    CustomColors.push_back(std::string("Color") + char('A' + i) + "=" +
                           HexBGR(static_cast<uint32_t>(QColorToWinColor(QColorDialog::customColor(i)))));
  return ok;
}

TColorPanel::TColorPanel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  resize(89, 25);
  setCursor(Qt::PointingHandCursor);
  setAutoFillBackground(true);
  SetColor(0xF0F0F0);  // the window background until a colour is set
}

void TColorPanel::SetColor(int32_t color) {
  color_ = color;
  QPalette p = palette();
  p.setColor(QPalette::Window, WinColorToQColor(color));
  setPalette(p);
  update();
}

void TColorPanel::Click() {
  TMaColorDialog dialog(this);
  dialog.SetColor(color_);
  // OnChange is emitted only when the dialog reports success; the custom colours are saved either
  // way when the dialog is destroyed.
  if (dialog.Execute()) {
    SetColor(dialog.Color());
    emit OnChange(this);
  }
}

void TColorPanel::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  // Clicks only when the left-button release lands inside the panel, so moving off the panel
  // before releasing opens nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
}
