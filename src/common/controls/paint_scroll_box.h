#pragma once
// TScrollBoxPaint: a scroll box whose client area its owner paints through an event, with a
// canvas of its own the owner may also draw on outside painting, and which reports mouse
// presses on its scroll bars and border.
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <functional>
#include <memory>

// A scroll box painted by its owner: OnPaint draws on GetCanvas().
class TScrollBoxPaint : public QScrollArea {
 public:
  using TNotifyEvent = std::function<void(TScrollBoxPaint* sender)>;

  explicit TScrollBoxPaint(QWidget* parent = nullptr);
  ~TScrollBoxPaint() override;

  // The control's canvas: during OnPaint it paints the client area; outside it, what is
  // drawn shows at once and stays until the next paint.
  QPainter* GetCanvas();

  TNotifyEvent OnPaint;
  TNotifyEvent OnNCLButtonDown;  // left button pressed on a scroll bar or the border
  TNotifyEvent OnNCRButtonDown;  // right button pressed on a scroll bar or the border

 protected:
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void EnsureBuffer();
  void EndCanvas();
  void NonClientPress(Qt::MouseButton button);

  QImage buffer_;
  std::unique_ptr<QPainter> painter_;
  bool painting_ = false;
  bool drawnOutside_ = false;
};
