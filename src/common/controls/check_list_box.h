#pragma once
// TCheckListBox: a list box whose every item carries a check box that the user ticks. It is
// the one list whose items' ticks a form's saved state keeps; a plain QListWidget keeps only
// its selected index, whatever flags Qt gives its items.
#include <QListWidget>

class TCheckListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TCheckListBox(QWidget* parent = nullptr);

  // Every item, however it was added, shows a check box, unchecked at first.
  bool Checked(int index) const;
  void SetChecked(int index, bool checked);
};
