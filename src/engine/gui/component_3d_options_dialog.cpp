/*
 * Builds the modal 3D option dialog, with one page per option kind and each control starting at
 * its default, so a part without a stored section is shown and saved with the defaults. On
 * opening, FormShow turns to the page of the record's Kind and, when the section was found, loads
 * that kind's stored values. OK copies only that page back into the record, writes it with
 * WriteOption3D and closes. TDlg3DOptionAsker is the Option3DDialog the engine calls, and it
 * builds a fresh dialog for each ask. The dialog keeps one fixed size through construction, layout
 * changes and every show.
 */
#include "engine/gui/component_3d_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include "common/controls/color_panel.h"
#include "common/controls/drawn_page_control.h"
#include "common/controls/number_entry.h"
#include "common/help_router.h"
#include "localisation/gui/loc_form.h"
#include "platform/gui/fixed_size.h"
#include "platform/gui/screen_centre.h"
#include "platform/messages.h"
#include "platform/qtext.h"

namespace {

QString Q(const char* text) { return platform::ToQ(text); }

// The dialog's one size, in every language: it holds every page's controls with the longest
// texts of the three, the Spanish tabs ("Union (Jumper)", "Cristal"...), which set its width
// (measured with DejaVu Sans, the font that the forms' "Sans Serif" and "Tahoma" come to on
// Linux).
constexpr QSize kUsualSize(376, 285);

// The heading of each page, in bold, underlined blue text.
QLabel* PageTitle(const char* name, const char* text, QWidget* parent) {
  auto* label = new QLabel(Q(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont f = label->font();
  f.setBold(true);
  f.setUnderline(true);
  label->setFont(f);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::blue);
  label->setPalette(p);
  return label;
}

// Every number entry is a real with two decimals, bounded by min and max, stepping by step, with
// "mm" after it. initial is what the page shows when no stored value replaces it.
TSaisieNombre* Number(const char* name, const char* caption, double min, double max, double step,
                      double initial, QWidget* parent) {
  auto* sn = new TSaisieNombre(parent);
  sn->setObjectName(QString::fromLatin1(name));
  sn->SetMode(TModeSN::mReal);
  sn->SetNbDecimale(2);
  sn->SetMin(min);
  sn->SetMax(max);
  sn->SetVInc(step);
  sn->SetSizeText(140);  // room for the longest caption in every language
  sn->SetTexte1(caption);
  sn->SetTexte2("mm");
  sn->SetValeurR(initial);
  return sn;
}

QWidget* Page(const char* name, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(QString::fromLatin1(name));
  return page;
}

}  // namespace

TDlg3DOption::TDlg3DOption(TOption3D& option, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      option_(option) {
  setObjectName(u"Dlg3DOption"_qs);
  setWindowTitle(Q("Option du modèle 3D"));
  setModal(true);

  // Shows "Composant" until FormShow puts the section name in its place.
  LabTitre = new QLabel(Q("Composant"), this);
  LabTitre->setObjectName(u"LabTitre"_qs);
  QFont bold = LabTitre->font();
  bold.setBold(true);
  LabTitre->setFont(bold);

  PageCtl = new TDrawnPageControl(this);
  PageCtl->setObjectName(u"PageCtl"_qs);
  // Every page's tab stays in sight, in every language: the dialog widens to hold them.
  PageCtl->setUsesScrollButtons(false);
  PageCtl->setElideMode(Qt::ElideNone);
  TabSheet1 = Page("TabSheet1", PageCtl);
  TabSheet2 = Page("TabSheet2", PageCtl);
  TabSheet3 = Page("TabSheet3", PageCtl);
  TabSheet4 = Page("TabSheet4", PageCtl);
  TabSheet5 = Page("TabSheet5", PageCtl);
  PageCtl->addTab(TabSheet1, Q("LED"));
  PageCtl->addTab(TabSheet2, Q("Cavalier"));
  PageCtl->addTab(TabSheet3, Q("Support"));
  PageCtl->addTab(TabSheet4, Q("Logo"));
  PageCtl->addTab(TabSheet5, Q("Quartz"));

  // LED
  auto* led = new QGridLayout(TabSheet1);
  led->addWidget(PageTitle("Label4", "Led", TabSheet1), 0, 0, 1, 2);
  auto* colour = new QLabel(Q("Couleur"), TabSheet1);
  colour->setObjectName(u"Label1"_qs);
  CPLed = new TColorPanel(TabSheet1);
  CPLed->setObjectName(u"CPLed"_qs);
  CPLed->setFixedSize(89, 25);
  // These starting values are the defaults. FormShow overwrites them only for the record's kind
  // and only when its section exists, so in every other case OK stores the defaults.
  CPLed->SetColor(kDefaultLedColor);
  led->addWidget(colour, 1, 0);
  led->addWidget(CPLed, 1, 1, Qt::AlignLeft);
  SNLed1 = Number("SNLed1", "Coef transparence", kMinTransparency, kMaxTransparency, 0.1,
                  kDefaultTransparency, TabSheet1);
  led->addWidget(SNLed1, 2, 0, 1, 2);
  auto* note0 = new QLabel(Q("( 0 : Non transparent )"), TabSheet1);
  note0->setObjectName(u"Label3"_qs);
  auto* note1 = new QLabel(Q("( 1 : 100% transparent )"), TabSheet1);
  note1->setObjectName(u"Label2"_qs);
  led->addWidget(note0, 3, 0, 1, 2);
  led->addWidget(note1, 4, 0, 1, 2);
  SNLed2 = Number("SNLed2", "Réhausser de", kMinRaiseHeight, kMaxRaiseHeight, 1, kDefaultRaiseHeight,
                  TabSheet1);
  led->addWidget(SNLed2, 5, 0, 1, 2);
  led->setRowStretch(6, 1);

  // Jumper
  auto* jumper = new QVBoxLayout(TabSheet2);
  jumper->addWidget(PageTitle("Label5", "Cavalier", TabSheet2));
  CBCavalier = new QCheckBox(Q("Cavalier sur barette"), TabSheet2);
  CBCavalier->setObjectName(u"CBCavalier"_qs);
  jumper->addWidget(CBCavalier);
  jumper->addStretch(1);

  // Socket
  auto* socket = new QVBoxLayout(TabSheet3);
  socket->addWidget(PageTitle("Label6", "Support", TabSheet3));
  CBSupport = new QCheckBox(Q("Circuit intégré sur support"), TabSheet3);
  CBSupport->setObjectName(u"CBSupport"_qs);
  socket->addWidget(CBSupport);
  socket->addStretch(1);

  // Logo
  auto* logo = new QVBoxLayout(TabSheet4);
  logo->addWidget(PageTitle("Label7", "Logo", TabSheet4));
  CBLogo = new QCheckBox(Q("Utiliser un logo"), TabSheet4);
  CBLogo->setObjectName(u"CBLogo"_qs);
  CBoxLogo = new QComboBox(TabSheet4);
  CBoxLogo->setObjectName(u"CBoxLogo"_qs);
  CBoxLogo->setEditable(false);
  for (const char* name : kLogoNames) CBoxLogo->addItem(Q(name));
  // The combo opens on the default name, looked up in the list, not on the list's first item.
  CBoxLogo->setCurrentIndex(CBoxLogo->findText(Q(kDefaultLogoName)));
  logo->addWidget(CBLogo);
  logo->addWidget(CBoxLogo);
  logo->addStretch(1);

  // Quartz
  auto* quartz = new QVBoxLayout(TabSheet5);
  quartz->addWidget(PageTitle("Label8", "Quartz", TabSheet5));
  SNQUartz = Number("SNQUartz", "Hauteur du quartz", kMinQuartzHeight, kMaxQuartzHeight, 1,
                    kDefaultQuartzHeight, TabSheet5);
  quartz->addWidget(SNQUartz);
  quartz->addStretch(1);

  BitBtnOK = new QPushButton(Q("OK"), this);
  BitBtnOK->setObjectName(u"BitBtnOK"_qs);
  // Default and auto-default make Enter press OK, the only button; the close box closes without
  // storing anything.
  BitBtnOK->setDefault(true);
  BitBtnOK->setAutoDefault(true);

  auto* main = new QVBoxLayout(this);
  main->addWidget(LabTitre);
  main->addWidget(PageCtl, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtnOK);
  main->addLayout(buttons);

  // CBLogoClick keeps the logo list in step with the box whenever the user clicks it.
  connect(CBLogo, &QCheckBox::clicked, this, &TDlg3DOption::CBLogoClick);
  connect(BitBtnOK, &QPushButton::clicked, this, &TDlg3DOption::BitBtnOKClick);
  // F1: the help file's page of the 3D options (context id 200, "Dlg_Option3D").
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, [] { ApplicationHelp(1, 200); });
  auto* lang = new TLocFormLang(this, QStringLiteral(":/translations/TDlg3DOption"), {});
  // Once shown, the title names the component in every language.
  lang->Lang().OnChangeLanguage = [this](TLocCustomLang*) {
    if (shown_) LabTitre->setText(platform::ToQ(option_.Section));
  };
  KeepOneSize();
}

// A dialog border: the user cannot resize the dialog. It keeps its usual size, grown only
// when a font or a long component name needs more room.
void TDlg3DOption::KeepOneSize() { platform::KeepFixedSize(*this, kUsualSize); }

bool TDlg3DOption::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  // Texts or fonts changed: the layout has just been brought up to date.
  if (event->type() == QEvent::LayoutRequest) KeepOneSize();
  return handled;
}

void TDlg3DOption::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as a restore after minimising. Skipping
  // them keeps FormShow from putting the stored values back over what the user has changed.
  if (event->spontaneous()) return;
  FormShow();
  // Centred at the size it shows with: its layout brought up to date with the language's
  // texts and the component's name.
  layout()->activate();
  KeepOneSize();
  platform::CentreOnScreen(this, parentWidget());
}

void TDlg3DOption::FormShow() {
  // A Kind outside 0 to 4 opens the LED page.
  PageCtl->setCurrentIndex(option_.Kind < 5 ? option_.Kind : 0);
  // Without a stored section, the controls keep the defaults set at construction.
  if (option_.SectionFound) {
    switch (option_.Kind) {
      case kOptionLed:
        CPLed->SetColor(option_.Color);
        SNLed1->SetValeurR(option_.Transparency);
        SNLed2->SetValeurR(option_.RaiseHeight);
        break;
      case kOptionJumper: CBCavalier->setChecked(option_.Jumper); break;
      case kOptionSocket: CBSupport->setChecked(option_.Socket); break;
      case kOptionLogo: {
        CBLogo->setChecked(option_.Logo.UseLogo);
        const int i = CBoxLogo->findText(platform::ToQ(option_.Logo.LogoName));
        // A stored name that is not in the list leaves the combo on the default name.
        if (i >= 0) CBoxLogo->setCurrentIndex(i);
        break;
      }
      case kOptionQuartz: SNQUartz->SetValeurR(option_.QuartzHeight); break;
      default: break;
    }
  }
  // shown_ is set only once the section is in the title, so a language change before the first
  // show does not replace the translated default title.
  LabTitre->setText(platform::ToQ(option_.Section));
  shown_ = true;
  // setChecked above sends no clicked signal, so here the combo's enabled state is brought in line
  // with the checkbox.
  UpdateLogoList();
}

void TDlg3DOption::CBLogoClick() { UpdateLogoList(); }

// The logo list can be used only while the logo box is ticked.
void TDlg3DOption::UpdateLogoList() { CBoxLogo->setEnabled(CBLogo->isChecked()); }

void TDlg3DOption::BitBtnOKClick() {
  // Only the fields of the record's Kind change; the others keep what ReadOption3D or an earlier
  // ask left.
  switch (option_.Kind) {
    case kOptionLed:
      option_.Color = CPLed->Color();
      option_.Transparency = SNLed1->ValeurR();
      option_.RaiseHeight = SNLed2->ValeurR();
      break;
    case kOptionJumper: option_.Jumper = CBCavalier->isChecked(); break;
    case kOptionSocket: option_.Socket = CBSupport->isChecked(); break;
    case kOptionLogo:
      option_.Logo.UseLogo = CBLogo->isChecked();
      // The name is stored whether or not a logo is used; ComponentObjectText passes it on only
      // when UseLogo is set.
      option_.Logo.LogoName = platform::FromQ(CBoxLogo->currentText());
      break;
    case kOptionQuartz: option_.QuartzHeight = SNQUartz->ValeurR(); break;
    default: break;
  }
  std::string error;
  // A failed write is reported, but the dialog still accepts, so the scene gets the chosen values
  // even though they were not stored.
  if (!WriteOption3D(option_, &error))
    platform::WarningMessage(option_.IniFile + ": " + error);
  // accept closes the dialog and ends exec in TDlg3DOptionAsker::Run.
  accept();
}

void TDlg3DOptionAsker::Run(TOption3D& option) {
  // The dialog lives for this ask only and works on the caller's record by reference, so OK's
  // changes reach that record directly, and closing without OK leaves it as it was read.
  TDlg3DOption dialog(option, parent_);
  dialog.exec();
}

void InstallOption3DDialog(QWidget* parent) {
  // The static pointer keeps the asker alive after this returns. A later call frees the previous
  // asker and installs a new one with the new parent.
  static TDlg3DOptionAsker* asker = nullptr;
  delete asker;
  asker = new TDlg3DOptionAsker(parent);
  SetOption3DDialog(asker);
}
