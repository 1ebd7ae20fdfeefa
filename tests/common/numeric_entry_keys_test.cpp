#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "common/controls/number_entry.h"
#include "common/version_info.h"
#include "platform/sysinfo.h"

namespace {

// A key as X11 delivers it: Delete carries "\x7f", Escape "\x1b", Tab "\t".
bool Press(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  return press.isAccepted();
}

}  // namespace

// Only printable characters are filtered; editing and dialog keys do their usual work.
TEST(NumericEntryKeys, EditingAndDialogKeysPass) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* entry = new TSaisieNombre(&dialog);
  layout->addWidget(entry);
  entry->SetMin(0);
  entry->SetMax(1000);
  entry->SetValeurI(123);
  dialog.show();
  TEditSaisieNombre* edit = entry->Edit();
  edit->setFocus();
  edit->setCursorPosition(0);
  Press(edit, Qt::Key_Delete, QStringLiteral("\x7f"));
  EXPECT_EQ(edit->text(), QStringLiteral("23"));
  Press(edit, Qt::Key_End, QString());
  Press(edit, Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(edit->text(), QStringLiteral("2"));
  Press(edit, Qt::Key_A, QStringLiteral("a"));  // a printable character a number cannot hold
  Press(edit, Qt::Key_5, QStringLiteral("5"));
  EXPECT_EQ(edit->text(), QStringLiteral("25"));
  EXPECT_TRUE(dialog.isVisible());
  Press(edit, Qt::Key_Escape, QStringLiteral("\x1b"));  // reaches the dialog, which closes
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The kernel's version is given once.
TEST(SystemVersion, KernelVersionOnce) {
  const platform::OsFacts facts = platform::GetOsFacts();
  ASSERT_FALSE(facts.kernelVersion.empty());
  EXPECT_EQ(GetWindowsVersionString(), facts.kernelVersion);
  const std::string head = std::to_string(facts.kernelMajor) + "." + std::to_string(facts.kernelMinor) + ".";
  EXPECT_EQ(GetWindowsVersionString().rfind(head, 0), 0u);
  EXPECT_EQ(GetWindowsVersionString().find(head, 1), std::string::npos);
}
