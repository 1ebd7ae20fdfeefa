#pragma once
// The package list dialog: the package names of an Eagle pack line, one name a line.
#include <QDialog>
#include <string>
#include <vector>

class QEvent;
class QShowEvent;
class QPlainTextEdit;
class QPushButton;
class QLabel;

class TDlg102 : public QDialog {
  Q_OBJECT
 public:
  explicit TDlg102(QWidget* parent = nullptr);
  // The lines are the pack file's bytes: UTF-8 when Utf8 is set, else Windows-1252.
  bool Utf8 = false;
  void SetLines(const std::vector<std::string>& lines);
  std::vector<std::string> Lines() const;
  int DialogResult = 2;  // 1 OK, 2 cancel

  QLabel* Label1 = nullptr;
  QPlainTextEdit* Memo = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();

 protected:
  bool event(QEvent* event) override;
  // Opens centred on the screen that holds the window opening it.
  void showEvent(QShowEvent* event) override;

 private:
  void KeepOneSize();
};
