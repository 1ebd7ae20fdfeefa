#pragma once
// The rules for text entering the pack line box: one line, no control characters.
#include <QString>
#include <QValidator>

// Drops one line break at the end of `text` (a whole line pasted from an editor); true when
// what remains holds no line break and no other control character.
bool PackLineEditText(QString& text);

// The number of control characters (line breaks, tabs, NUL...) in `text`.
int ControlCharCount(const QString& text);

// Keeps control characters out of the pack line box whatever road they take (typing, paste,
// drop): a change that adds one is refused, a single trailing line break is dropped. The
// control characters a line read from a file already holds may stay (and be deleted).
class TPackLineValidator : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
  // The text the box now holds: its control characters are tolerated.
  void TextChanged(const QString& text) { allowed_ = ControlCharCount(text); }

 private:
  int allowed_ = 0;
};
