/*
 * Builds the about dialog entirely in code: a title panel, a drawn page control with five pages
 * (two publisher pages, an author page, the scrolling credits with the author line, and a
 * technical page of paths), and an OK button. The constructor builds the widgets, links the form
 * to the translation dispatcher, binds the help key and starts the credits scrolling. CreateInfo
 * then stores the version record and calls Fill, which reads that record for the title, the
 * credits and the publisher set, so Version must be set before Fill runs. An event filter turns
 * presses on the title panel and double clicks on the picture into the small hidden actions
 * further down.
 */
#include "app/about_box.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabBar>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

#include "app/about_box_texts.h"
#include "localisation/gui/loc_form.h"
#include "common/files_and_programs.h"
#include "common/controls/drawn_page_control.h"
#include "common/controls/scrolling_text_panel.h"
#include "common/help_router.h"
#include "common/text_and_numbers.h"
#include "imaging/picture_loader.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/exceptions.h"
#include "platform/gui/screen_centre.h"
#include "platform/qtext.h"

using platform::ToQ;

namespace {

constexpr int kHelpContext = 300;  // the about box's page of the help file

// Widgets are created without a parent; the layout they are added to reparents them, and the
// objectName is what the translation data and findChild use to reach them.
QLabel* NamedLabel(const char* name, QWidget* parent = nullptr) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QPushButton* NamedButton(const char* name) {
  auto* button = new QPushButton;
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// A page of text labels, one under the other, with a web button at the bottom.
QWidget* TextPage(const char* name, std::initializer_list<QWidget*> rows, QWidget* button) {
  auto* page = new QWidget;
  page->setObjectName(QString::fromLatin1(name));
  auto* v = new QVBoxLayout(page);
  for (QWidget* w : rows) v->addWidget(w);
  v->addStretch(1);
  if (button) {
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(button);
    v->addLayout(h);
  }
  return page;
}

}  // namespace

TDlgInfo::TDlgInfo(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("DlgInfo"));
  BuildControls();
  // Linked to the program's dispatcher like every translated form: it opens in the active
  // language and follows each switch. Without a dispatcher (yet) it shows its first language.
  auto* lang = new TLocFormLang(this, QStringLiteral(":/translations/TDlgInfo"), {});
  // With a dispatcher present the dispatcher is trusted to apply the active language itself, so
  // the explicit call is only needed when none exists.
  if (!lang->Lang().LangDispatcher()) lang->Lang().ApplyLanguage();
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  // The help key opens the help file at the about box's own page, whatever control has the focus
  // inside the dialog.
  connect(help, &QShortcut::activated, this, [] { ApplicationHelp(1, kHelpContext); });
  // The constructor starts the scrolling here; Fill starts it again after adding the credit lines.
  FormCreate();
}

TDlgInfo::~TDlgInfo() = default;

// The dialog is returned without being shown, and the caller is left to exec or show it. Version
// is copied before Fill because Fill reads it.
TDlgInfo* TDlgInfo::CreateInfo(QWidget* owner, const TVersionLogiciel& version, const std::string& programName) {
  auto* dialog = new TDlgInfo(owner);
  dialog->Version = version;
  dialog->Fill(programName);
  return dialog;
}

void TDlgInfo::BuildControls() {
  // The box cannot be resized, which is why the technical page cuts long paths rather than growing
  // the window.
  setFixedSize(638, 471);
  auto* v = new QVBoxLayout(this);

  Panel1 = new QWidget;
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* top = new QHBoxLayout(Panel1);
  Label1 = NamedLabel("Label1");
  Label13 = NamedLabel("Label13");
  QFont big = Label1->font();
  big.setPixelSize(22);
  big.setBold(true);
  Label1->setFont(big);
  // Both title labels share the red text; only Label1 gets the large bold font.
  for (QLabel* l : {Label1, Label13}) l->setStyleSheet(QStringLiteral("color: red"));
  top->addWidget(Label1);
  top->addSpacing(16);
  top->addWidget(Label13);
  top->addStretch(1);
  // A press on the labels reaches the panel too.
  Panel1->installEventFilter(this);
  v->addWidget(Panel1);

  DrawnPageControl1 = new TDrawnPageControl;
  DrawnPageControl1->setObjectName(QStringLiteral("DrawnPageControl1"));
  v->addWidget(DrawnPageControl1, 1);

  BitBtn3 = NamedButton("BitBtn3");
  // Each publisher page gets a web button; the tabs are added with empty captions, which the
  // translation data fills by the page objectNames.
  DrawnPageControl1->addTab(TextPage("TabSheet1", {NamedLabel("LabSociete1"), NamedLabel("LabAdresse1"),
                                                   NamedLabel("LabTel1"), NamedLabel("LabFax1"),
                                                   NamedLabel("LabMail1"), NamedLabel("LabWeb1"), NamedLabel("Logo1")},
                                     BitBtn3), QString());
  BtnSociete1 = NamedButton("BtnSociete1");
  DrawnPageControl1->addTab(TextPage("TabSheet2", {NamedLabel("LabSociete2"), NamedLabel("LabAdresse2"),
                                                   NamedLabel("LabTel2"), NamedLabel("LabFax2"),
                                                   NamedLabel("LabMail2"), NamedLabel("LabWeb2"), NamedLabel("Logo2")},
                                     BtnSociete1), QString());
  BitBtn2 = NamedButton("BitBtn2");
  DrawnPageControl1->addTab(TextPage("TabSheet3", {NamedLabel("LabAuteur"), NamedLabel("LabMarque"),
                                                   NamedLabel("LabContact")},
                                     BitBtn2), QString());

  auto* info = new QWidget;
  info->setObjectName(QStringLiteral("TabSheet4"));
  auto* iv = new QVBoxLayout(info);
  iv->setContentsMargins(6, 6, 6, 6);
  iv->setSpacing(4);
  SP = new TScrollTextPanel;
  SP->setObjectName(QStringLiteral("SP"));
  // The credits panel has a fixed height so the author row below it keeps its place while the text
  // scrolls.
  SP->setFixedHeight(258);
  QFont credits(QStringLiteral("MS Sans Serif"));
  credits.setPixelSize(10);
  credits.setBold(true);
  SP->setFont(credits);
  QPalette pal = SP->palette();
  pal.setColor(QPalette::WindowText, Qt::blue);
  SP->setPalette(pal);
  // Cycled and an interval of 20 are the fast setting that SPMouseDown toggles away from and back
  // to.
  SP->Cycled = true;
  SP->SetInterval(20);
  // The panel's mouse callback ignores its arguments and only flips the scroll speed.
  SP->OnMouseDown = [this](TScrollTextPanel*, QMouseEvent*) { SPMouseDown(); };
  iv->addWidget(SP);
  auto* author = new QHBoxLayout;
  Label2 = NamedLabel("Label2");
  LabAuteurNom = NamedLabel("LabAuteurNom");
  LabAuteurNom->setText(ToQ(SuiteAuthorText()));
  author->addWidget(Label2);
  author->addWidget(LabAuteurNom);
  author->addStretch(1);
  Image1 = NamedLabel("Image1");
  // The filter is installed on the picture so its double click reaches eventFilter, which hides
  // it.
  Image1->installEventFilter(this);
  author->addWidget(Image1);
  iv->addLayout(author);
  iv->addStretch(1);
  DrawnPageControl1->addTab(info, QString());

  auto* advanced = new QWidget;
  advanced->setObjectName(QStringLiteral("TabSheet5"));
  auto* g = new QGridLayout(advanced);
  // Each row pairs a bold caption with a value label; value points at the member field, so the
  // loop below both creates the label and stores it in that field.
  struct Row {
    const char* caption;
    QLabel** value;
    const char* valueName;
  } rows[] = {{"LabCapWin", &LabWin1, "LabWin1"},   {"LabCapTech", &LabWin2, "LabWin2"},
              {"LabCapIni", &LabIni1, "LabIni1"},   {"LabCapSuite", &LabIni2, "LabIni2"},
              {"LabCapExe", &LabEXE, "LabEXE"},     {"LabCapBase", &LabBase, "LabBase"}};
  int r = 0;
  for (const Row& row : rows) {
    QLabel* caption = NamedLabel(row.caption);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    *row.value = NamedLabel(row.valueName);
    (*row.value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long path does not widen the fixed-size box: it is cut, and shown whole as a hint.
    (*row.value)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    g->addWidget(caption, r, 0, Qt::AlignTop);
    g->addWidget(*row.value, r, 1);
    ++r;
  }
  GroupBox1 = new QGroupBox;
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* gb = new QHBoxLayout(GroupBox1);
  Button1 = NamedButton("Button1");
  gb->addWidget(Button1);
  gb->addStretch(1);
  // The group box spans both grid columns under the last row, and the stretch on the next row
  // pushes the whole grid to the top.
  g->addWidget(GroupBox1, r, 0, 1, 2);
  g->setRowStretch(r + 1, 1);
  g->setColumnStretch(1, 1);
  DrawnPageControl1->addTab(advanced, QString());
  // Index 3 is the fourth page added, the one with the scrolling credits, so the box opens on
  // them.
  DrawnPageControl1->setCurrentIndex(3);

  auto* bottom = new QHBoxLayout;
  BitBtn1 = NamedButton("BitBtn1");
  BitBtn1->setDefault(true);
  bottom->addStretch(1);
  bottom->addWidget(BitBtn1);
  v->addLayout(bottom);

  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  // A web button that finds no browser raises "Navigateur Internet non trouvé", which the
  // application's error handling shows.
  for (const auto& [button, click] : {std::pair{BitBtn2, &TDlgInfo::BitBtn2Click},
                                      {BitBtn3, &TDlgInfo::BitBtn3Click},
                                      {BtnSociete1, &TDlgInfo::BtnSociete1Click}})
    connect(button, &QPushButton::clicked, this,
            [this, click = click] { platform::RunHandlingExceptions([this, click] { (this->*click)(); }); });
  connect(Button1, &QPushButton::clicked, this, &TDlgInfo::Button1Click);

  // The picture of the information page and the two logos: the program's own 3D thumbnail.
  QImage picture;
  std::string error;
  // If the picture is missing or cannot be decoded, the picture and both logos simply stay blank;
  // the error text is not shown.
  if (LoadPicture(ExeParentFolder() + "3D/CD3D_DIL8.png", picture, error) && !picture.isNull()) {
    const QPixmap pixmap = QPixmap::fromImage(picture.scaledToHeight(48, Qt::SmoothTransformation));
    Image1->setPixmap(pixmap);
    for (const char* logo : {"Logo1", "Logo2"})
      if (auto* l = findChild<QLabel*>(QString::fromLatin1(logo))) l->setPixmap(pixmap);
  }
}

void TDlgInfo::FormCreate() { SP->Play(); }

// Resets the click counter and speed flag, so a box that is filled again starts at the fast speed
// with the hidden lines still to unlock.
void TDlgInfo::Fill(const std::string& programName) {
  Label1->setText(ToQ(programName));
  Label13->setText(ToQ(VersionLabel(Version)));
  FillCredits(programName);
  FillAdvancedPage();
  SP->Play();
  ClickCount = 0;
  SpeedFlag = 1;
}

void TDlgInfo::FillCredits(const std::string& programName) {
  std::vector<std::string> lines = {" -+-+-+- LOGICIEL -+-+-+- ", programName, VersionLabel(Version),
                                    "Build: " + platform::IntToText(ExeFileVersionBuild()), "",
                                    " -+-+-+- SOCIETE -+-+-+- "};
  // The low bit of the release number picks publisher set 0 or 1, giving eight lines either way.
  for (const std::string& line : PublisherLines(Version.Release & 1)) lines.push_back(line);
  lines.insert(lines.end(), {"", " -+-+-+- AUTEUR -+-+-+- ", kAuthorSite, "Pour avoir l'adresse mail:",
                             "Voir page Contact", "", " -+-+-+- Collaborateurs -+-+-+- "});
  // The contributors of the suite's other products; this program has none listed.
  static const char* const kContributors[4][5] = {
      {"Equipe CAO", "Equipe Schéma", "Equipe Symboles", "Equipe Tests", "Equipe Traduction"},
      {"Equipe CAO", "Equipe Schéma", "Equipe Tests", "Equipe Traduction", nullptr},
      {"Equipe CAO", "Equipe Schéma", "Equipe Tests", "Equipe Traduction", nullptr},
      {"Equipe CAO", "Equipe Routage", "Equipe Symboles", "Equipe Tests", "Equipe Traduction"}};
  // A product code outside 0 to 3 adds no contributor names; the null entries end the shorter
  // rows.
  if (CodeProduit >= 0 && CodeProduit <= 3)
    for (const char* name : kContributors[CodeProduit])
      if (name) lines.push_back(name);
  lines.push_back("");
  TWindowsVersion os;
  GetOSVersionInfo(os);
  lines.insert(lines.end(), {" -+-+-+- SYSTEME -+-+-+- ", "Version de Windows: ", GetWindowsVersionString(),
                             "(" + os.Nom + ")", "Processeur:", ProcessorName(), "",
                             " -+-+-+- Logiciels utilisés -+-+-+- ", "Programmation: C++ 20 et Qt 6",
                             "Documentation: Markdown", "Fichier d'aide: chmcmd (Free Pascal)",
                             "Installation: paquets Debian", "", "Nombre de lignes de code",
                             "Pakvue 2.2 : 21 000 lignes", "Moteur de scènes 2.2 : 4 500 lignes",
                             "Empreintes 2.2 : 6 000 lignes", "", "Le schmilblick avance..."});
  // Lines are appended to the panel in the order built, with the empty strings acting as spacers
  // between sections.
  for (const std::string& line : lines) SP->AddLine(line);
}

void TDlgInfo::FillAdvancedPage() {
  TWindowsVersion os;
  GetOSVersionInfo(os);
  LabWin1->setText(ToQ(os.Nom));
  LabWin2->setText(ToQ(GetWindowsVersionString() + " - " + ProcessorName()));
  // The first value label holds two ini names on separate lines.
  LabIni1->setText(ToQ(SuiteIniName(2) + "\n" + SuiteIniName(4)));
  LabIni2->setText(ToQ(SuiteIniName(0)));
  LabEXE->setText(ToQ(platform::ExecutableFolder()));
  LabBase->setText(ToQ(ExeParentFolder()));
  // The tooltip holds the full text, so a value cut by the Ignored size policy can still be read
  // whole.
  for (QLabel* value : {LabWin1, LabWin2, LabIni1, LabIni2, LabEXE, LabBase}) value->setToolTip(value->text());
}

bool TDlgInfo::eventFilter(QObject* watched, QEvent* event) {
  // The press is forwarded but never consumed: the base filter's result is returned in every case,
  // so the event still reaches the panel.
  if (event->type() == QEvent::MouseButtonPress && watched == Panel1)
    Label5Click();
  if (event->type() == QEvent::MouseButtonDblClick && watched == Image1) Image1DblClick();
  return QDialog::eventFilter(watched, event);
}

void TDlgInfo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) platform::CentreOnScreen(this, parentWidget());
}

void TDlgInfo::Label5Click() {
  ++ClickCount;
  // Only the third press adds the author lines; the counter keeps rising after that, so later
  // presses add nothing more.
  if (ClickCount != 3) return;
  for (const std::string& line : {std::string("L'auteur de ce logiciel"), std::string("est:"), SuiteAuthorText(),
                                  std::string("Ville : sur le Web")})
    SP->AddLine(line);
}

void TDlgInfo::SPMouseDown() {
  // The flag alternates between 1 and 0: 1 selects an interval of 20, 0 an interval of 100, so the
  // first press after Fill picks 100.
  SpeedFlag ^= 1;
  SP->SetInterval(SpeedFlag == 1 ? 20 : 100);
}

void TDlgInfo::Image1DblClick() { Image1->hide(); }

void TDlgInfo::BitBtn2Click() { OpenInBrowser(kAuthorSite); }

void TDlgInfo::BitBtn3Click() { OpenInBrowser(kPublisherSite); }

void TDlgInfo::BtnSociete1Click() { OpenInBrowser(kSecondPublisherSite); }

void TDlgInfo::Button1Click() {
  // Declining the question returns without raising anything.
  if (!platform::Messages().Ask(platform::FromQ(windowTitle()),
                                "Cela va générer une erreur logicielle, pour test.\r"
                                "Il est FORTEMENT conseillé de fermer tous les fichiers ouverts.\r\r"
                                "Poursuivre  ?"))
    return;
  // Raised and handed to the application's error handling here, as an error that ends an
  // event is: an exception must not leave a Qt event handler.
  try {
    throw std::runtime_error("Erreur logicielle de test, générée à la demande.");
  } catch (...) {
    platform::HandleException(std::current_exception());
  }
}
