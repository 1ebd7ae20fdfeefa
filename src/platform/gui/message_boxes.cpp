/*
 * Builds modal Qt message boxes for the message sink. Texts become QString with their line breaks
 * turned into LF. A choice box tags each button with its index, so the clicked button maps back to
 * an answer.
 */
#include "platform/gui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "platform/qtext.h"

namespace platform {
namespace {
// Windows message texts break lines with a lone CR; Qt wants LF.
QString Lines(const std::string& text) {
  QString s = ToQ(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Runs after the CRLF pass, so a CRLF pair becomes one LF rather than two.
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}
}  // namespace

void AddChoiceButtons(QMessageBox& box, const std::vector<std::string>& buttons) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    const bool cancel = i + 1 == buttons.size();
    QPushButton* b = box.addButton(ToQ(buttons[i]), cancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    // The index is stored on the button itself, because QMessageBox reports which button was
    // clicked, not its position.
    b->setProperty("choice", static_cast<int>(i));
    if (i == 0) box.setDefaultButton(b);
    if (cancel) box.setEscapeButton(b);
  }
}

int ChosenButton(const QMessageBox& box) {
  const QList<QAbstractButton*> buttons = box.buttons();
  if (const QAbstractButton* clicked = box.clickedButton()) {
    const QVariant choice = clicked->property("choice");
    if (choice.isValid()) return choice.toInt();
  }
  // With no tagged button clicked, the box falls back to the highest index, which is the cancel:
  // buttons {Yes, No, Cancel} give 2, and no buttons give 0.
  int cancel = 0;
  for (const QAbstractButton* b : buttons) cancel = std::max(cancel, b->property("choice").toInt());
  return cancel;
}

void MessageBoxSink::Show(MessageKind kind, const std::string& caption, const std::string& text) {
  QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                           : kind == MessageKind::Warning ? QMessageBox::Warning
                                                          : QMessageBox::Information;
  QMessageBox box(icon, ToQ(caption), Lines(text), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

bool MessageBoxSink::Ask(const std::string& caption, const std::string& text) {
  return QMessageBox::question(QApplication::activeWindow(), ToQ(caption), Lines(text)) ==
         QMessageBox::Yes;
}

int MessageBoxSink::Choose(MessageKind kind, const std::string& caption, const std::string& text,
                           const std::vector<std::string>& buttons) {
  // Information questions get the question icon; warnings and errors both get the warning icon.
  QMessageBox box(kind == MessageKind::Information ? QMessageBox::Question : QMessageBox::Warning, ToQ(caption),
                  Lines(text), QMessageBox::NoButton, QApplication::activeWindow());
  AddChoiceButtons(box, buttons);
  box.exec();
  return ChosenButton(box);
}

}  // namespace platform
