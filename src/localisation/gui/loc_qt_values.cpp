// Extended translations on Qt objects: a Q_PROPERTY of any simple type read and written as
// text, its type mapped onto the kinds that the translation files name.
#include <QMetaEnum>
#include <QMetaProperty>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "localisation/gui/loc_qt_properties.h"
#include "localisation/loc_strings.h"
#include "platform/qtext.h"

namespace {

// Looks the name up on the object's meta-object. An unknown name gives a default QMetaProperty,
// whose isValid() is false, so callers test just that one result.
QMetaProperty MetaPropertyOf(QObject* o, const std::string& property) {
  const QMetaObject* m = o->metaObject();
  const int i = m->indexOfProperty(property.c_str());
  return i < 0 ? QMetaProperty() : m->property(i);
}

}  // namespace

// Flags are tested before enums, so a set is never read as a single enumeration value. A bool
// counts as an enumeration of False and True, and a QStringList or QObject pointer counts as a
// class.
TTypeKind LocQtTypeKind(const QMetaProperty& p) {
  if (p.isFlagType()) return TTypeKind::tkSet;
  if (p.isEnumType()) return TTypeKind::tkEnumeration;
  switch (p.metaType().id()) {
    case QMetaType::Bool: return TTypeKind::tkEnumeration;  // False, True
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::SChar: case QMetaType::UChar:
      return TTypeKind::tkInteger;
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
      return TTypeKind::tkInt64;
    case QMetaType::Char: return TTypeKind::tkChar;
    case QMetaType::QChar: return TTypeKind::tkWChar;
    case QMetaType::Double: case QMetaType::Float: return TTypeKind::tkFloat;
    case QMetaType::QString: return TTypeKind::tkWString;
    case QMetaType::QByteArray: return TTypeKind::tkLString;
    case QMetaType::QStringList: return TTypeKind::tkClass;
    default: return p.metaType().flags().testFlag(QMetaType::PointerToQObject) ? TTypeKind::tkClass : TTypeKind::tkUnknown;
  }
}

namespace {

// Whole-text decimal numbers; false on anything else (blanks, a sign where none fits, overflow).
template <class T>
bool ParseWhole(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  // from_chars must use up the whole text. For example, "12x" stops at "x", so p != end and the
  // parse fails. " 12" and "+12" fail at once, because from_chars skips no blanks and takes no
  // plus sign.
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end && !text.empty();
}

// Unsigned 64-bit kinds parse as unsigned long long, so values above LLONG_MAX still fit and a
// minus sign fails. Every other kind parses as long long and is checked against its own C limits
// before QVariant converts it. For example, "300" for a UChar fails instead of wrapping.
bool ParseInteger(const std::string& text, int id, QVariant& out) {
  if (id == QMetaType::ULongLong || id == QMetaType::ULong) {
    unsigned long long v = 0;
    if (!ParseWhole(text, v)) return false;
    // ULong may be narrower than 64 bits, so it gets its own limit check.
    if (id == QMetaType::ULong && v > ULONG_MAX) return false;
    out = QVariant::fromValue(v);
    return out.convert(QMetaType(id));
  }
  long long v = 0;
  if (!ParseWhole(text, v)) return false;
  // LongLong takes the default branch and keeps the full long long range.
  long long lo = LLONG_MIN, hi = LLONG_MAX;
  switch (id) {
    case QMetaType::Int: lo = INT_MIN; hi = INT_MAX; break;
    case QMetaType::UInt: lo = 0; hi = UINT_MAX; break;
    case QMetaType::Short: lo = SHRT_MIN; hi = SHRT_MAX; break;
    case QMetaType::UShort: lo = 0; hi = USHRT_MAX; break;
    case QMetaType::SChar: lo = SCHAR_MIN; hi = SCHAR_MAX; break;
    case QMetaType::UChar: lo = 0; hi = UCHAR_MAX; break;
    case QMetaType::Long: lo = LONG_MIN; hi = LONG_MAX; break;
    default: break;
  }
  // For example, "-1" for a UInt gives lo 0, so it fails here and nothing is written.
  if (v < lo || v > hi) return false;
  out = QVariant::fromValue(v);
  return out.convert(QMetaType(id));
}

// An enumeration member or a set's members by name, ignoring case as the files do.
bool KeyValue(const QMetaEnum& e, const std::string& name, int& value) {
  // This is a linear scan that returns the first key whose name matches. When no key matches,
  // `value` is left untouched.
  for (int i = 0; i < e.keyCount(); ++i)
    if (loc::SameText(name, e.key(i))) {
      value = e.value(i);
      return true;
    }
  return false;
}

// Strips only spaces and tabs. An empty or all-blank text gives the empty string, and " a b\t"
// gives "a b".
std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

// The library's property kinds win first: string lists, fonts and collections are classes whatever
// Qt says. Otherwise a readable Qt property gives its kind. A property Qt lacks is a wide string
// only when the library calls it String.
TTypeKind TLocQtForm::ValueKind(TLocHandle h, const std::string& property) {
  auto* o = static_cast<QObject*>(h);
  const TLocPropKind kind = PropertyKind(h, property);
  if (kind == TLocPropKind::Strings || kind == TLocPropKind::Font || kind == TLocPropKind::Collection)
    return TTypeKind::tkClass;
  const QMetaProperty p = MetaPropertyOf(o, property);
  if (p.isValid() && p.isReadable()) return LocQtTypeKind(p);
  return kind == TLocPropKind::String ? TTypeKind::tkWString : TTypeKind::tkUnknown;
}

// Wide strings go through GetText, and string lists go through CommaText of their lines. Other
// class kinds read as empty text. Every remaining kind reads the Qt property and formats it by
// kind.
std::string TLocQtForm::GetValueText(TLocHandle h, const std::string& property) {
  auto* o = static_cast<QObject*>(h);
  const TTypeKind kind = ValueKind(h, property);
  if (kind == TTypeKind::tkWString) return GetText(h, property);
  if (kind == TTypeKind::tkClass)
    return PropertyKind(h, property) == TLocPropKind::Strings ? loc::CommaText(GetLines(h, property)) : std::string();
  const QMetaProperty p = MetaPropertyOf(o, property);
  const QVariant v = p.read(o);
  switch (kind) {
    case TTypeKind::tkInteger: case TTypeKind::tkInt64:
      // ULong and ULongLong values go through toULongLong, so values above LLONG_MAX keep their
      // digits.
      if (p.metaType().id() == QMetaType::ULongLong || p.metaType().id() == QMetaType::ULong)
        return std::to_string(v.toULongLong());
      return std::to_string(v.toLongLong());
    case TTypeKind::tkChar: {
      const char c = v.value<char>();
      // A zero char reads as empty text rather than as a one-byte string holding zero.
      return c ? std::string(1, c) : std::string();
    }
    case TTypeKind::tkWChar: return FromWide(QString(v.toChar()));
    case TTypeKind::tkFloat: {
      const double d = v.toDouble();
      // Infinities and NaN read as empty text, which SetValueText then refuses because an empty
      // text does not parse.
      if (!std::isfinite(d)) return {};
      char buffer[64];
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);  // shortest, "." always
      return std::string(buffer, r.ptr);
    }
    case TTypeKind::tkEnumeration:
      if (p.metaType().id() == QMetaType::Bool) return v.toBool() ? "True" : "False";
      // A value that names no key makes valueToKey return null, so it reads as empty text.
      if (const char* key = p.enumerator().valueToKey(v.toInt())) return key;
      return {};
    case TTypeKind::tkSet: {
      // valueToKeys joins names with '|', but the files separate set members with commas, so "A|B"
      // becomes "A,B".
      std::string names = p.enumerator().valueToKeys(v.toInt()).toStdString();
      std::replace(names.begin(), names.end(), '|', ',');
      return names;
    }
    case TTypeKind::tkLString: {
      const QByteArray bytes = v.toByteArray();
      // The explicit size keeps the bytes that follow an embedded zero.
      return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    default: return {};
  }
}

// Mirrors GetValueText. Each kind parses the text strictly, and a text that does not fit returns
// false before anything is written.
bool TLocQtForm::SetValueText(TLocHandle h, const std::string& property, const std::string& text) {
  auto* o = static_cast<QObject*>(h);
  const TTypeKind kind = ValueKind(h, property);
  if (kind == TTypeKind::tkWString) return SetText(h, property, text);
  if (kind == TTypeKind::tkClass)
    return PropertyKind(h, property) == TLocPropKind::Strings && SetLines(h, property, loc::ParseCommaText(text));
  const QMetaProperty p = MetaPropertyOf(o, property);
  if (!p.isValid() || !p.isWritable()) return false;
  const int id = p.metaType().id();
  QVariant value;
  switch (kind) {
    case TTypeKind::tkInteger: case TTypeKind::tkInt64:
      if (!ParseInteger(text, id, value)) return false;
      break;
    case TTypeKind::tkChar:
      // Takes exactly one byte, so "ab" and an empty text both fail.
      if (text.size() != 1) return false;
      value = QVariant::fromValue(text[0]);
      break;
    case TTypeKind::tkWChar: {
      const QString wide = ToWide(text);
      // Takes exactly one UTF-16 unit, so a character that converts to a surrogate pair is
      // refused.
      if (wide.size() != 1) return false;
      value = QVariant::fromValue(wide[0]);
      break;
    }
    case TTypeKind::tkFloat: {
      double d = 0;
      // Uses the same whole-text rule as integers, so "1.5 " fails. "inf" and "nan" parse but are
      // then refused by isfinite.
      if (!ParseWhole(text, d) || !std::isfinite(d)) return false;
      value = QVariant(d);
      // Converts the double to the property's own type, such as float. A failed conversion writes
      // nothing.
      if (!value.convert(p.metaType())) return false;
      break;
    }
    case TTypeKind::tkEnumeration: {
      if (id == QMetaType::Bool) {
        // Accepts only True or False, in any case and with no trimming, unlike enum names.
        if (!loc::SameText(text, "True") && !loc::SameText(text, "False")) return false;
        value = QVariant(loc::SameText(text, "True"));
        break;
      }
      int v = 0;
      // Enum names are trimmed of spaces and tabs before the key lookup.
      if (!KeyValue(p.enumerator(), Trimmed(text), v)) return false;
      value = QVariant(v);
      break;
    }
    case TTypeKind::tkSet: {
      std::string names = Trimmed(text);
      // The surrounding brackets are optional: "[A, B]" and "A,B" give the same bits.
      if (names.size() >= 2 && names.front() == '[' && names.back() == ']') names = names.substr(1, names.size() - 2);
      int bits = 0;
      size_t start = 0;
      // Runs once more when start equals the size, to take the last piece. An empty list therefore
      // gives 0 bits. A trailing "A," is accepted, while ",A" and "A,,B" fail on their empty piece
      // before a comma.
      while (start <= names.size()) {
        const size_t comma = std::min(names.find(',', start), names.size());
        const std::string name = Trimmed(names.substr(start, comma - start));
        if (!name.empty()) {
          int v = 0;
          if (!KeyValue(p.enumerator(), name, v)) return false;
          bits |= v;
        } else if (comma < names.size()) {
          return false;  // an empty name between two commas
        }
        start = comma + 1;
      }
      value = QVariant(bits);
      break;
    }
    case TTypeKind::tkLString: value = QVariant(QByteArray(text.data(), static_cast<qsizetype>(text.size()))); break;
    default: return false;
  }
  // The form's Writing guard is held for exactly the duration of the property write.
  const Writing writing(*this);
  return p.write(o, value);
}
