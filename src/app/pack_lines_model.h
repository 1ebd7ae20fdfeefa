#pragma once
// The lines of the open pack file, kept as read (Windows-1252 or UTF-8 bytes), shown by the
// list view.
#include <QAbstractListModel>
#include <string>
#include <vector>

class PackLinesModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  const std::vector<std::string>& Lines() const { return lines_; }
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& Line(int i) const { return lines_[static_cast<size_t>(i)]; }
  void SetLines(std::vector<std::string> lines);
  void SetLine(int i, std::string line);
  void InsertLine(int i, std::string line);
  void DeleteLine(int i);
  void Exchange(int i, int j);
  void Clear();
  // UTF-8 lines are shown as UTF-8; any others as Windows-1252.
  void SetUtf8(bool utf8);
  bool Utf8() const { return utf8_; }

 private:
  std::vector<std::string> lines_;
  bool utf8_ = false;
};
