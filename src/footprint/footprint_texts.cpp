/*
 * Builds free texts from records, copies, scales and turns them, measures their width and box, and
 * sorts lists of them. MeasureWidth feeds GetBounds, which places the box from the alignment flags
 * and the font angle. Sorting compares text or names without regard to case and by locale, or in
 * natural order.
 */
#include "footprint/footprint_texts.h"

#include <QString>
#include <algorithm>
#include <climits>

#include "common/text_and_numbers.h"
#include "footprint/canvas.h"
#include "footprint/dashed_lines_and_vertical_text.h"
#include "platform/numbers.h"
#include "platform/qtext.h"

// A new text starts from the default font at a height of 400.
TTexte::TTexte(int32_t folio) : TCustomPF(folio), Font(PoliceDefaut) { Font.Hauteur = 400; }

// Each field goes through the record's checks, so a missing field, text that is not an integer or
// a coordinate out of range raises an exception before the text is used; Kind and Extra are not
// read from the record.
TTexte::TTexte(const TCpsRecord& r) : TTexte(0) {
  Ref = {r.Coord(0), r.Coord(1)};
  Text = r.Text(2);
  Name = r.Text(3);
  Folio = r.Int(4);
  Alignment = r.Int(5);
  Font.Nom = r.Text(6);
  Font.Hauteur = r.Int(7);
  Font.Angle = r.Int(8);
  Font.Couleur = r.Int(9);
  Font.Style = r.Byte(10);
  TextInt = r.Int(11);
  TextByte = r.Byte(12);
  Kind = 0;
  Extra.clear();
}

void TTexte::Assign(const TAncetre& source) {
  const auto& s = SameClass(source, *this);
  Folio = s.Folio;
  Ref = s.Ref;
  Text = s.Text;
  Name = s.Name;
  Font = s.Font;
  Alignment = s.Alignment;
  TextInt = s.TextInt;
  TextByte = s.TextByte;
  Kind = s.Kind;
  Extra = s.Extra;
}

std::unique_ptr<TAncetre> TTexte::Clone() const {
  auto t = std::make_unique<TTexte>(0);
  t->Assign(*this);
  return t;
}

void TTexte::Zoom(bool multiply, double factor) {
  ScalePoint(Ref, multiply, factor);
  ScaleInt(Font.Hauteur, multiply, factor);
}

void TTexte::Rotate(const TPoint& center, int angle) {
  RotatePoint(Ref, center, angle);
  // A turn by angle lowers the font angle by the same amount: an angle of 0 turned by 90 gives
  // 270.
  Font.Angle = static_cast<int32_t>((static_cast<long long>(Font.Angle) + 360 - angle) % 360);
}

int32_t TTexte::MeasureWidth() const {
  TFontRec f;
  f.Name = Font.Nom;
  f.Style = Font.Style & 15;
  // Heights are bounded to 1..kMaxMeasureHeight for measuring, so a height of 0 or less is
  // measured at 1.
  f.Height = std::clamp(Font.Hauteur, 1, kMaxMeasureHeight);
  const TPoint m = TextMeasurer().Extent(f, Text);
  if (m.y == 0) return 0;
  // The width is scaled like TextSizeForFont: a height of 400 measured as (600, 400) gives 600.
  return platform::RoundHalfEven(static_cast<double>(static_cast<long long>(Font.Hauteur) * m.x) / m.y);
}

void TTexte::GetBounds(TRect& rect) const {
  const long long w = MeasureWidth(), h = Font.Hauteur, x = Ref.x, y = Ref.y;
  auto c = [](long long v) { return static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); };
  // The horizontal flags place the leading edge; vertical flags (bottom, baseline) keep the
  // top at the point.
  long long lead = 0;
  // Only the bits of value 2 and 4 count: 2 puts the right edge at the point, 6 the centre, and
  // any other value the left edge.
  switch (Alignment & 6) {
    case 2: lead = w; break;
    case 6: lead = w / 2; break;
    default: break;
  }
  if (Font.Angle != 90) {
    // Every edge is clamped to 32 bits, so that a text near the coordinate limit cannot wrap
    // round.
    rect = {c(x - lead), c(y), c(x - lead + w), c(y + h)};
  } else {
    // When the font angle is 90, the box is h wide and w high, and the alignment moves its top
    // along y instead of x.
    const long long top = (Alignment & 6) == 2 ? y : (Alignment & 6) == 6 ? y - w / 2 : y - w;
    rect = {c(x), c(top), c(x + h), c(top + w)};
  }
}

void TListTexte::Sort(int criterion) {
  auto& v = items_;
  auto lower = [](const std::string& s) { return platform::ToQ(s).toLower(); };
  // std::sort does not keep the order of equal items, and any criterion other than 1 to 4 leaves
  // the list as it is.
  switch (criterion) {
    case 1:
      std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a->Ref.y < b->Ref.y; });
      break;
    case 2:
      std::sort(v.begin(), v.end(), [&](const auto& a, const auto& b) {
        return QString::localeAwareCompare(lower(a->Text), lower(b->Text)) < 0;
      });
      break;
    case 3:
      std::sort(v.begin(), v.end(), [&](const auto& a, const auto& b) {
        return QString::localeAwareCompare(lower(a->Name), lower(b->Name)) < 0;
      });
      break;
    case 4:
      std::sort(v.begin(), v.end(),
                [](const auto& a, const auto& b) { return NaturalCompare(a->Text, b->Text) < 0; });
      break;
    default:
      break;
  }
}
