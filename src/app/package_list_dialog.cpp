#include "app/package_list_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include "common/help_router.h"
#include "localisation/gui/loc_form.h"
#include "platform/gui/fixed_size.h"
#include "platform/gui/screen_centre.h"
#include "platform/qtext.h"

using platform::ToQ;

namespace {
constexpr int kHelpContext = 102;  // Dlg_ListeBoitier
constexpr QSize kUsualSize(320, 360);
}  // namespace

TDlg102::TDlg102(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Dlg102"));
  setWindowTitle(ToQ("Liste des boitiers"));
  auto* v = new QVBoxLayout(this);
  Label1 = new QLabel(ToQ("Liste des boitiers"));
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont f = Label1->font();
  f.setBold(true);
  f.setUnderline(true);
  Label1->setFont(f);
  Label1->setStyleSheet(QStringLiteral("color: blue"));
  v->addWidget(Label1);
  Memo = new QPlainTextEdit;
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  v->addWidget(Memo, 1);
  auto* h = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("OK"));
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = new QPushButton(ToQ("Annuler"));
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  h->addStretch(1);
  h->addWidget(BitBtn1);
  h->addWidget(BitBtn2);
  v->addLayout(h);
  connect(BitBtn1, &QPushButton::clicked, this, &TDlg102::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TDlg102::BitBtn2Click);
  // F1: the help file's page of the package list.
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, [] { ApplicationHelp(1, kHelpContext); });
  new TLocFormLang(this, QStringLiteral(":/translations/TDlg102"), {});
  KeepOneSize();
}

// A fixed border: the user cannot resize the dialog. It keeps its usual size, grown only
// when a language's texts or fonts need more room.
void TDlg102::KeepOneSize() { platform::KeepFixedSize(*this, kUsualSize); }

bool TDlg102::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  // Texts or fonts changed: the layout has just been brought up to date.
  if (event->type() == QEvent::LayoutRequest) KeepOneSize();
  return handled;
}

void TDlg102::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  // At the size it shows with: its layout brought up to date with the language's texts.
  layout()->activate();
  KeepOneSize();
  platform::CentreOnScreen(this, parentWidget());
}

void TDlg102::SetLines(const std::vector<std::string>& lines) {
  QStringList list;
  for (const auto& l : lines) list << (Utf8 ? QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size())) : ToQ(l));
  Memo->setPlainText(list.join(QChar('\n')));
}

std::vector<std::string> TDlg102::Lines() const {
  std::vector<std::string> lines;
  const QString text = Memo->toPlainText();
  if (text.isEmpty()) return lines;
  for (const QString& l : text.split(QChar('\n'))) lines.push_back(Utf8 ? l.toUtf8().toStdString() : platform::FromQ(l));
  return lines;
}

void TDlg102::BitBtn1Click() {
  // Empty lines go; a line of blanks stays.
  std::vector<std::string> lines = Lines();
  std::erase_if(lines, [](const std::string& l) { return l.empty(); });
  SetLines(lines);
  DialogResult = 1;
  done(1);
}

void TDlg102::BitBtn2Click() {
  DialogResult = 2;
  done(2);
}
