#pragma once
// The image window: a model picture in full size with two lines of information.
#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

class TDlg100 : public QDialog {
  Q_OBJECT
 public:
  explicit TDlg100(QWidget* parent = nullptr);
  // Its extension is replaced while looking for the file (".bmp", ".gif", ".jpg", ".png", in
  // any letter case); none found, the line below the picture names the path and the
  // extensions tried, and it ends with ".png".
  std::string ImageName;
  std::string InfoText;
  // When set, only a picture of this folder is looked for: a name leading elsewhere finds none.
  std::string PictureFolder;

  QLabel* Image = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* BitBtn1 = nullptr;

 public slots:
  void FormShow();

 protected:
  // Opens centred on the screen that holds the window opening it, then does FormShow's work.
  void showEvent(QShowEvent* event) override;
};
