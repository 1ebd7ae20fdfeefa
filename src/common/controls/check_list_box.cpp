/*
 * Makes every inserted row checkable by listening to the model's rowsInserted signal, so items
 * added by any route get a check box.
 */
#include "common/controls/check_list_box.h"

TCheckListBox::TCheckListBox(QWidget* parent) : QListWidget(parent) {
  connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
    for (int row = first; row <= last; ++row) {
      QListWidgetItem* it = item(row);
      if (!it) continue;
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      // An item that already carries a check state keeps it; only items with none start unchecked.
      if (!it->data(Qt::CheckStateRole).isValid()) it->setCheckState(Qt::Unchecked);
    }
  });
}

bool TCheckListBox::Checked(int index) const {
  const QListWidgetItem* it = item(index);
  return it && it->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool checked) {
  if (QListWidgetItem* it = item(index)) it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}
