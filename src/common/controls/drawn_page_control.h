#pragma once
// TDrawnPageControl: a page control whose tabs are drawn by the control itself: the
// selected tab's caption bold and red, the others regular and black, each centred.
#include <QTabBar>
#include <QTabWidget>
#include <string>

// The caption without its "&" characters; `position` (from 1) receives the accelerator
// character's place in the stripped text, 0 when there is none (or the "&" ends the caption).
std::string StripAccelerator(const std::string& caption, int& position);

// The tab bar of TDrawnPageControl, drawing its own tabs.
class TDrawnTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit TDrawnTabBar(QWidget* parent = nullptr);
  // The font and colour a tab's caption is drawn with.
  QFont TabFont(int index) const;
  QColor TabTextColor(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Page control with owner-drawn tabs.
class TDrawnPageControl : public QTabWidget {
  Q_OBJECT
 public:
  explicit TDrawnPageControl(QWidget* parent = nullptr);
  TDrawnTabBar* DrawnTabBar() const { return bar_; }

 private:
  TDrawnTabBar* bar_;
};
