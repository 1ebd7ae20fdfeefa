/*
 * Holds the pack file's lines as raw byte strings and serves them to Qt views as a flat list
 * model, decoding a line only when a view asks for its text. Each change sends the matching Qt
 * notification: a full reset for SetLines, Clear and SetUtf8, row inserts and removals for single
 * lines, and dataChanged for edits and swaps.
 */
#include "app/pack_lines_model.h"

#include "platform/qtext.h"

int PackLinesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Count();
}

QVariant PackLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    const std::string& line = Line(index.row());
    // The stored bytes never change with the encoding; only the shown text depends on utf8_, which
    // is why SetUtf8 resets the model rather than rewriting lines_.
    return utf8_ ? QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())) : platform::ToQ(line);
  }
  return {};
}

void PackLinesModel::SetLines(std::vector<std::string> lines) {
  beginResetModel();
  lines_ = std::move(lines);
  endResetModel();
}

void PackLinesModel::SetLine(int i, std::string line) {
  lines_[static_cast<size_t>(i)] = std::move(line);
  emit dataChanged(index(i), index(i));
}

void PackLinesModel::InsertLine(int i, std::string line) {
  beginInsertRows({}, i, i);
  lines_.insert(lines_.begin() + i, std::move(line));
  endInsertRows();
}

void PackLinesModel::DeleteLine(int i) {
  beginRemoveRows({}, i, i);
  lines_.erase(lines_.begin() + i);
  endRemoveRows();
}

void PackLinesModel::Exchange(int i, int j) {
  std::swap(lines_[static_cast<size_t>(i)], lines_[static_cast<size_t>(j)]);
  // The range covers every row between i and j; e.g. swapping rows 2 and 5 refreshes rows 2 to 5,
  // though only the two ends changed.
  emit dataChanged(index(std::min(i, j)), index(std::max(i, j)));
}

void PackLinesModel::Clear() { SetLines({}); }

void PackLinesModel::SetUtf8(bool utf8) {
  if (utf8 == utf8_) return;
  beginResetModel();
  utf8_ = utf8;
  endResetModel();
}
