#include "platform/gui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/qtext.h"

namespace platform {
namespace {
// Windows message texts break lines with a lone CR; Qt wants LF.
QString Lines(const std::string& text) {
  QString s = ToQ(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}
}  // namespace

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

}  // namespace platform
