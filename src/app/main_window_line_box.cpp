/*
 * Counts control characters (the Unicode control category plus the line and paragraph separators)
 * and checks pack line text: one trailing CR, LF or CRLF is dropped, then any remaining control
 * character fails; the validator accepts an edit while its count stays within allowed_.
 */
#include "app/main_window_line_box.h"

namespace {

bool IsControl(QChar c) {
  return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

void DropTrailingLineBreak(QString& text) {
  if (text.endsWith(QLatin1String("\r\n")))
    text.chop(2);
  else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
    text.chop(1);
}

}  // namespace

int ControlCharCount(const QString& text) {
  int n = 0;
  for (QChar c : text) n += IsControl(c);
  return n;
}

bool PackLineEditText(QString& text) {
  DropTrailingLineBreak(text);
  return ControlCharCount(text) == 0;
}

QValidator::State TPackLineValidator::validate(QString& input, int& pos) const {
  QString text = input;
  DropTrailingLineBreak(text);
  if (ControlCharCount(text) > allowed_) return Invalid;
  if (text != input) {
    input = text;
    if (pos > input.size()) pos = static_cast<int>(input.size());
  }
  return Acceptable;
}
