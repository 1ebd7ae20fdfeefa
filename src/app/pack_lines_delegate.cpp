#include "app/pack_lines_delegate.h"

#include <QFontMetricsF>
#include <QHash>
#include <array>
#include <cmath>

#include "app/pack_lines_model.h"
#include "platform/cp1252.h"

namespace {

// Tabs and other control characters are laid out as tab stops or boxes, not by their own
// advance: a line holding one is measured whole.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

// The widest line and what it takes to find it again: the character advances of the font,
// and whether the lines changed since.
struct PackLinesDelegate::Widths {
  bool stale = true;
  bool measured = false;  // byByte holds the advances of `font`
  QFont font;
  std::array<qreal, 256> byByte{};  // a byte's advance; < 0: the line is measured whole
  QHash<char16_t, qreal> byChar;    // the advances of UTF-8 text met so far
  QSize size;

  void TakeFont(const QFont& f) {
    font = f;
    const QFontMetricsF fm(font);
    for (int b = 0; b < 256; ++b) {
      const char32_t c = platform::Cp1252ToUnicode(static_cast<unsigned char>(b));
      byByte[static_cast<size_t>(b)] = IsControl(c) ? -1 : fm.horizontalAdvance(QChar(static_cast<char16_t>(c)));
    }
    byChar.clear();
    measured = true;
  }

  // The sum of the line's character advances, which kerning can only shorten; -1 when the
  // line must be measured whole.
  qreal Estimate(const PackLinesModel& model, int row) {
    const std::string& line = model.Line(row);
    qreal sum = 0;
    for (unsigned char b : line) {
      if (b >= 0x80 && model.Utf8()) return EstimateText(model, row);
      const qreal w = byByte[b];
      if (w < 0) return -1;
      sum += w;
    }
    return sum;
  }

  qreal EstimateText(const PackLinesModel& model, int row) {
    const QString text = model.data(model.index(row), Qt::DisplayRole).toString();
    const QFontMetricsF fm(font);
    qreal sum = 0;
    for (QChar c : text) {
      if (c.isSurrogate() || IsControl(c.unicode())) return -1;
      auto it = byChar.constFind(c.unicode());
      if (it == byChar.cend()) it = byChar.insert(c.unicode(), fm.horizontalAdvance(c));
      sum += *it;
    }
    return sum;
  }
};

PackLinesDelegate::PackLinesDelegate(PackLinesModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), widths_(std::make_unique<Widths>()) {
  auto stale = [this] { widths_->stale = true; };
  connect(model, &QAbstractItemModel::modelReset, this, stale);
  connect(model, &QAbstractItemModel::dataChanged, this, stale);
  connect(model, &QAbstractItemModel::rowsInserted, this, stale);
  connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
  connect(model, &QAbstractItemModel::rowsMoved, this, stale);
  connect(model, &QAbstractItemModel::layoutChanged, this, stale);
}

PackLinesDelegate::~PackLinesDelegate() = default;

QSize PackLinesDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (model_->Count() == 0) return QStyledItemDelegate::sizeHint(option, index);
  Widths& w = *widths_;
  const bool sameFont = w.measured && w.font == option.font;
  if (!w.stale && sameFont) return w.size;
  if (!sameFont) w.TakeFont(option.font);
  // The line of the largest estimate, or of the largest width for the lines measured whole.
  const QFontMetricsF fm(w.font);
  int widest = 0;
  qreal widestEstimate = -1;
  for (int row = 0; row < model_->Count(); ++row) {
    qreal estimate = w.Estimate(*model_, row);
    if (estimate < 0) estimate = fm.horizontalAdvance(model_->data(model_->index(row), Qt::DisplayRole).toString());
    if (estimate > widestEstimate) {
      widestEstimate = estimate;
      widest = row;
    }
  }
  // Its size as drawn, widened by what its estimate exceeds its true width: no other line's
  // true width exceeds its estimate, which is at most that line's.
  const QModelIndex line = model_->index(widest);
  QSize size = QStyledItemDelegate::sizeHint(option, line);
  const qreal exact = fm.horizontalAdvance(model_->data(line, Qt::DisplayRole).toString());
  size.rwidth() += static_cast<int>(std::ceil(std::max<qreal>(0, widestEstimate - exact)));
  w.size = size;
  w.stale = false;
  return size;
}
