// The process-wide format settings, first taken from the system's locale.
#include <QLocale>

#include "localisation/translation_component.h"
#include "platform/qtext.h"

const char* const kLocaleNames[15] = {
    "Currency String", "Thousand Separator", "Decimal Separator", "Date Separator",
    "Short Date Format", "Long Date Format", "Time Separator", "Time AM String", "Time PM String",
    "Short Time Format", "Long Time Format", "Short Month Names", "Long Month Names",
    "Short Day Names", "Long Day Names"};

TLocFormatSettings& FormatSettings() {
  // Built once, on the first call, from the system locale as it is then; a later change of the
  // system locale is not seen. The initialisation of a function-local static runs only once, even
  // when threads race to the first call.
  static TLocFormatSettings settings = [] {
    TLocFormatSettings s;
    const QLocale l = QLocale::system();
    using platform::FromQ;
    s.CurrencyString = FromQ(l.currencySymbol());
    // Only the first byte is kept, and an empty separator stays empty.
    s.ThousandSeparator = FromQ(l.groupSeparator()).substr(0, 1);
    s.DecimalSeparator = FromQ(l.decimalPoint()).substr(0, 1);
    s.ShortDateFormat = FromQ(l.dateFormat(QLocale::ShortFormat));
    s.LongDateFormat = FromQ(l.dateFormat(QLocale::LongFormat));
    s.DateSeparator = "/";
    // The date separator is the first character of the short date format that is no d, M or y:
    // "dd.MM.yyyy" gives ".". A format made only of those letters keeps "/".
    for (char c : s.ShortDateFormat)
      if (c != 'd' && c != 'M' && c != 'y') {
        s.DateSeparator = std::string(1, c);
        break;
      }
    s.TimeSeparator = ":";
    s.TimeAMString = FromQ(l.amText());
    s.TimePMString = FromQ(l.pmText());
    s.ShortTimeFormat = FromQ(l.timeFormat(QLocale::ShortFormat));
    s.LongTimeFormat = FromQ(l.timeFormat(QLocale::LongFormat));
    for (int m = 1; m <= 12; ++m) {
      s.ShortMonthNames[m - 1] = FromQ(l.monthName(m, QLocale::ShortFormat));
      s.LongMonthNames[m - 1] = FromQ(l.monthName(m, QLocale::LongFormat));
    }
    for (int d = 1; d <= 7; ++d) {
      // Sunday first, as the class library counts the days.
      const int q = d == 1 ? 7 : d - 1;
      s.ShortDayNames[d - 1] = FromQ(l.dayName(q, QLocale::ShortFormat));
      s.LongDayNames[d - 1] = FromQ(l.dayName(q, QLocale::LongFormat));
    }
    return s;
  }();
  return settings;
}
