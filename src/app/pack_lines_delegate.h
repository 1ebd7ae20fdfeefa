#pragma once
// Draws the lines of the pack file list. The list gives all its items one size, which it
// asks of one item only (so that a file of many thousand lines shows at once); this
// delegate answers with the size of the widest line of the whole list, so that no line is
// cut short and the horizontal scroll bar reaches the end of every one.
#include <QStyledItemDelegate>
#include <memory>

class PackLinesModel;

class PackLinesDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  PackLinesDelegate(PackLinesModel* model, QObject* parent);
  ~PackLinesDelegate() override;
  // The size of the widest line in the option's font, whatever the index.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  struct Widths;
  PackLinesModel* model_;
  std::unique_ptr<Widths> widths_;
};
