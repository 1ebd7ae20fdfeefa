#pragma once
// TScrollTextPanel: a panel that, while active, scrolls its lines of text one pixel per tick
// of its threaded timer, upwards or leftwards, beside an optional glyph, with plain, sunken
// or raised text. Each frame is drawn off-screen and then copied onto the panel.
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "common/controls/thread_timer.h"

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TGlyphLayout { glGlyphLeft, glGlyphRight, glGlyphTop, glGlyphBottom };
enum class TScrollDirection { sdVertical, sdHorizontal };
enum class TBevelCut { bvNone, bvLowered, bvRaised };

// Panel with scrolling credits.
class TScrollTextPanel : public QWidget {
  Q_OBJECT
 public:
  using TPanelDrawEvent = std::function<void(TScrollTextPanel*, QPainter&, const QRect&)>;
  using TNotifyEvent = std::function<void(TScrollTextPanel*)>;
  using TMouseEvent = std::function<void(TScrollTextPanel*, QMouseEvent*)>;

  explicit TScrollTextPanel(QWidget* parent = nullptr);
  ~TScrollTextPanel() override;

  bool Active() const { return active_; }
  void SetActive(bool value);
  void Play() { SetActive(true); }

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  bool Cycled = false;
  const QImage& Glyph() const { return glyph_; }
  void SetGlyph(const QImage& glyph);
  TGlyphLayout GlyphLayout() const { return glyphLayout_; }
  void SetGlyphLayout(TGlyphLayout value);
  uint32_t Interval() const { return timer_.Interval(); }
  void SetInterval(uint32_t ms) { timer_.SetInterval(ms); }
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(const std::vector<std::string>& lines);
  void AddLine(const std::string& line);
  TScrollDirection ScrollDirection() const { return direction_; }
  void SetScrollDirection(TScrollDirection value);
  TBevelCut TextStyle() const { return textStyle_; }
  void SetTextStyle(TBevelCut value);
  TBevelCut BevelOuter = TBevelCut::bvLowered;
  TBevelCut BevelInner = TBevelCut::bvNone;
  int BevelWidth = 1;
  int BorderWidth = 0;
  QColor Color() const;
  void SetColor(const QColor& color);

  TPanelDrawEvent OnPaintClient;
  TNotifyEvent OnStartPlay, OnStopPlay;
  TMouseEvent OnMouseDown;

  // The scroll's state, as the frames are drawn from it.
  int Position() const { return position_; }
  int MaxPosition() const { return maxPosition_; }
  int LineHeight() const { return lineHeight_; }
  int FirstLine() const { return firstLine_; }
  QRect TextRect() const { return textRect_; }
  QRect PaintRect() const { return paintRect_; }
  QPoint GlyphOrigin() const { return glyphOrigin_; }
  // The last frame drawn off-screen (null while inactive).
  const QImage& MemoryImage() const { return memory_; }
  TThreadTimer& InternalTimer() { return timer_; }

  // Paints the background of `rect`: OnPaintClient, or the panel colour.
  virtual void PaintClient(QPainter& painter, const QRect& rect);
  // One tick: one pixel further, or the start again, or the end.
  virtual void TimerExpired();
  void RecalcDrawRect();
  void RecalcMemoryImage();
  void PaintText();
  int BevelSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void LinesChanged();
  void DrawFrame(QPainter& painter, QRect& rect, TBevelCut cut);
  void PaintGlyph(QPainter& painter);

  bool active_ = false;
  TAlignment alignment_ = TAlignment::taCenter;
  QImage glyph_;
  TGlyphLayout glyphLayout_ = TGlyphLayout::glGlyphLeft;
  std::vector<std::string> lines_;
  TScrollDirection direction_ = TScrollDirection::sdVertical;
  TBevelCut textStyle_ = TBevelCut::bvNone;
  int position_ = 0, maxPosition_ = 0, lineHeight_ = 1, firstLine_ = 0;
  QRect textRect_, paintRect_;
  QPoint glyphOrigin_;
  QImage memory_;
  std::vector<QWidget*> hidden_;
  TThreadTimer timer_;
};
