#pragma once
// The image window: a model picture in full size with two lines of information.
#include <QDialog>
#include <string>

class QImage;
class QLabel;
class QPushButton;

// Loads a model picture; a refusal is said in the language of the program's messages.
bool LoadModelPicture(const std::string& path, QImage& picture, std::string& error);

class TDlg100 : public QDialog {
  Q_OBJECT
 public:
  explicit TDlg100(QWidget* parent = nullptr);
  std::string ImageName;  // its extension is replaced while looking for the file
  std::string InfoText;

  QLabel* Image = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* BitBtn1 = nullptr;

 public slots:
  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;
};
