#pragma once
// TColorPanel shows a colour and changes it with a click through TMaColorDialog, the colour
// dialog that keeps its 16 custom colours in the colour ini file between runs.
// Colours are Windows colour values 0x00BBGGRR.
#include <QColorDialog>
#include <QFrame>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The colour ini file ("CouleurPerso.ini" in the suite's folder, set at start-up); empty
// means the custom colours are not kept.
void SetColorIniFileName(const std::string& fileName);
const std::string& ColorIniFileName();

QColor WinColorToQColor(int32_t color);
int32_t QColorToWinColor(const QColor& color);

// Colour dialog whose custom colours load at creation and save at destruction.
class TMaColorDialog : public QColorDialog {
  Q_OBJECT
 public:
  explicit TMaColorDialog(QWidget* parent = nullptr);
  ~TMaColorDialog() override;

  // The custom colour list, one "ColorA=BBGGRR" entry each, as the dialog lists them.
  std::vector<std::string> CustomColors;

  int32_t Color() const;
  void SetColor(int32_t color);
  // Runs the dialog with the custom colours and reads them back; true when confirmed.
  bool Execute();

  // Replaces the modal run (tests answer the dialog through it); empty runs exec().
  static std::function<bool(TMaColorDialog&)> Runner;

 private:
  void LoadCustomColors();
  void SaveCustomColors() const;
};

// Panel showing a colour; a click lets the user pick another.
class TColorPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TColorPanel(QWidget* parent = nullptr);
  int32_t Color() const { return color_; }
  void SetColor(int32_t color);

 signals:
  // Fired after the user picked a colour.
  void OnChange(QObject* sender);

 public slots:
  void Click();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int32_t color_ = 0;
};
