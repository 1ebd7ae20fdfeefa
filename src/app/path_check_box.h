#pragma once
// A check box whose caption is a folder path: shown elided in the middle to the width its
// layout gives it, whole as its tooltip, so that a long path never widens its window.
#include <QCheckBox>
#include <QString>

class TPathCheckBox : public QCheckBox {
 public:
  explicit TPathCheckBox(QWidget* parent = nullptr);
  // The caption: the path itself (shown whole when it fits), or a short text such as
  // "(vide)" with `isPath` false and no tooltip.
  void SetCaption(const QString& caption, bool isPath = true);
  // The whole caption, whatever is shown of it.
  const QString& Caption() const { return caption_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Elide();
  QString caption_;
};
