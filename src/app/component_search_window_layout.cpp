// The component search window's controls, their layout and their handlers' connections.
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/component_search_window.h"
#include "common/controls/drawn_page_control.h"
#include "common/controls/number_entry.h"
#include "common/controls/paint_scroll_box.h"
#include "footprint/canvas_qt.h"
#include "platform/qtext.h"

using platform::ToQ;

namespace {

// Gives a new widget its object name and hands back the same pointer with its own type, so a
// member can be created, named and assigned in one expression; the name is read as Latin-1.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A sunken strip for the info row: its Ignored horizontal policy lets the layout size it whatever
// its text, so a long path never widens the window, and mouse selection lets the text be copied.
QLabel* InfoPanel(const char* name) {
  auto* label = Named(new QLabel, name);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setMinimumWidth(40);
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// An 18 by 18 sunken colour square; background auto-fill is needed for a palette colour to show,
// and the pointing cursor marks it as clickable, its clicks reaching the dialog through the filter
// BuildPlacementPage installs.
QFrame* Swatch(const char* name) {
  auto* f = Named(new QFrame, name);
  f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  f->setFixedSize(18, 18);
  f->setAutoFillBackground(true);
  f->setCursor(Qt::PointingHandCursor);
  return f;
}

}  // namespace

// Builds the whole window: a fixed 249-pixel upper panel with the three pages beside the options
// column and an info row below them, then the preview area, which alone takes stretch so resizing
// the window only resizes the preview.
void TDlg135::BuildControls() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  root->setSpacing(4);

  Panel1 = Named(new QWidget, "Panel1");
  Panel1->setFixedHeight(249);
  auto* panel = new QVBoxLayout(Panel1);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->setSpacing(3);
  auto* top = new QHBoxLayout;
  PageCtl = Named(new TDrawnPageControl, "PageCtl");
  // The page builders fill the dialog's control members, so ConnectHandlers can only run after
  // this method has returned.
  TabSheet1 = Named(BuildFolderPage(), "TabSheet1");
  TabSheet2 = Named(BuildSearchPage(), "TabSheet2");
  TabSheet3 = Named(BuildPlacementPage(), "TabSheet3");
  PageCtl->addTab(TabSheet1, ToQ("Dossier"));
  PageCtl->addTab(TabSheet2, ToQ("Recherche"));
  PageCtl->addTab(TabSheet3, ToQ("Placement"));
  top->addWidget(PageCtl, 1);
  top->addWidget(BuildOptions());
  panel->addLayout(top, 1);

  auto* info = new QHBoxLayout;
  LabDir1 = InfoPanel("LabDir1");
  LabDir2 = InfoPanel("LabDir2");
  LabSym = InfoPanel("LabSym");
  // Stretch 3:2:2 gives the first folder strip three sevenths of the row; in a 700-pixel row that
  // is about 300, 200 and 200 pixels before spacing.
  info->addWidget(LabDir1, 3);
  info->addWidget(LabDir2, 2);
  info->addWidget(LabSym, 2);
  panel->addLayout(info);
  root->addWidget(Panel1);

  SBP = new TScrollBoxPaint;  // named "SBP"
  SBP->setFrameShape(QFrame::NoFrame);
  // No horizontal bar: the cells of the all-footprints view are sized from the width, and the
  // vertical range is set by SetScrollRange on every paint.
  SBP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SBP->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Mouse tracking makes the viewport report moves with no button held, so the cell under the
  // pointer can be followed; the filter routes the viewport's events to this dialog's eventFilter.
  SBP->viewport()->setMouseTracking(true);
  SBP->viewport()->installEventFilter(this);
  root->addWidget(SBP, 1);
}

// The folder page: three folder buttons over the folder list and the file list, side by side.
QWidget* TDlg135::BuildFolderPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(4, 4, 4, 4);
  auto* buttons = new QHBoxLayout;
  SB1 = Named(new QToolButton, "SB1");
  SB2 = Named(new QToolButton, "SB2");
  SB3 = Named(new QToolButton, "SB3");
  const char* captions[3] = {"D1", "D2", "D3"};
  QToolButton* sb[3] = {SB1, SB2, SB3};
  // Checkable auto-exclusive buttons act as one radio group because they share a parent widget;
  // the stretch after them keeps them at the left.
  for (int i = 0; i < 3; ++i) {
    sb[i]->setText(ToQ(captions[i]));
    sb[i]->setCheckable(true);
    sb[i]->setAutoExclusive(true);
    sb[i]->setMinimumWidth(36);
    buttons->addWidget(sb[i]);
  }
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 0, 1, 2);
  LBDir = Named(new QListWidget, "LBDir");
  FLB = Named(new QListWidget, "FLB");
  // Filters on both viewports let the dialog see clicks on the lists themselves, including the
  // right clicks the tool tips describe.
  LBDir->viewport()->installEventFilter(this);
  FLB->viewport()->installEventFilter(this);
  LBDir->setToolTip(ToQ("Clic droit: dossier d'empreintes suivant"));
  FLB->setToolTip(ToQ("Clic droit: relire le dossier"));
  grid->addWidget(LBDir, 1, 0);
  grid->addWidget(FLB, 1, 1);
  return page;
}

// The search page: a text line with start and stop buttons, the three folder check boxes, then the
// hit list, which gets the spare height.
QWidget* TDlg135::BuildSearchPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(4, 4, 4, 4);
  auto* line = new QHBoxLayout;
  line->addWidget(new QLabel(ToQ("Chercher")));
  EditC = Named(new QLineEdit, "EditC");
  line->addWidget(EditC, 1);
  BitBtnC1 = Named(new QPushButton(ToQ("Chercher")), "BitBtnC1");
  BitBtnC2 = Named(new QPushButton(ToQ("Arrêter")), "BitBtnC2");
  // No button here is a default or auto-default, so Enter in the text field presses none;
  // ConnectHandlers ties returnPressed to the start handler instead.
  BitBtnC1->setDefault(false);
  BitBtnC1->setAutoDefault(false);
  BitBtnC2->setAutoDefault(false);
  // The stop button stays disabled until a search starts.
  BitBtnC2->setEnabled(false);
  line->addWidget(BitBtnC1);
  line->addWidget(BitBtnC2);
  v->addLayout(line);
  auto* in = new QGridLayout;
  in->addWidget(new QLabel(ToQ("Dans")), 0, 0);
  CBC1 = Named(new TPathCheckBox, "CBC1");
  CBC2 = Named(new TPathCheckBox, "CBC2");
  CBC3 = Named(new TPathCheckBox, "CBC3");
  QCheckBox* boxes[3] = {CBC1, CBC2, CBC3};
  const char* labels[3] = {"D1", "D2", "D3"};
  // Row i holds the folder caption in column 1 and its check box in column 2, which takes the
  // spare width.
  for (int i = 0; i < 3; ++i) {
    in->addWidget(new QLabel(ToQ(labels[i])), i, 1);
    in->addWidget(boxes[i], i, 2);
  }
  in->setColumnStretch(2, 1);
  // At first the first two folders are searched and the third is not.
  CBC1->setChecked(true);
  CBC2->setChecked(true);
  CBC3->setChecked(false);
  v->addLayout(in);
  LBC = Named(new QListWidget, "LBC");
  v->addWidget(LBC, 1);
  return page;
}

// The placement page: four radio buttons in column 1, the first three with a colour square in
// column 0, and the mirror box on row 4; the stretch on row 5 keeps them all at the top.
QWidget* TDlg135::BuildPlacementPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(8, 8, 8, 8);
  RB20 = Named(new QRadioButton(ToQ("Normal")), "RB20");
  RBCu = Named(new QRadioButton, "RBCu");
  RBCo = Named(new QRadioButton, "RBCo");
  RB23 = Named(new QRadioButton(ToQ("Mixte")), "RB23");
  RB20->setChecked(true);
  // The last choice starts disabled, and ConnectHandlers gives it no handler.
  RB23->setEnabled(false);
  Pan1 = Swatch("Pan1");
  Pan2 = Swatch("Pan2");
  Pan3 = Swatch("Pan3");
  QRadioButton* radios[4] = {RB20, RBCu, RBCo, RB23};
  QFrame* swatches[3] = {Pan1, Pan2, Pan3};
  // The loop runs over the four radio buttons; only the first three rows get a square, each with
  // the filter that reports its clicks.
  for (int i = 0; i < 4; ++i) {
    if (i < 3) {
      swatches[i]->installEventFilter(this);
      grid->addWidget(swatches[i], i, 0);
    }
    grid->addWidget(radios[i], i, 1);
  }
  CBMirroir = Named(new QCheckBox(ToQ("Inversion ( Effet miroir 2D horizontal )")), "CBMirroir");
  CBMirroir->setToolTip(ToQ("Effet miroir"));
  grid->addWidget(CBMirroir, 4, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(5, 1);
  return page;
}

// The options column, fixed at 380 pixels: display mode, cells per row, label options, grid kind,
// two hidden state labels, and the command buttons at the bottom.
QWidget* TDlg135::BuildOptions() {
  auto* box = new QWidget;
  box->setFixedWidth(380);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(2, 0, 2, 0);
  v->setSpacing(2);
  // The mode buttons and the grid buttons each sit in their own widget, since auto-exclusive radio
  // buttons form one group per parent: without this, checking a grid kind would uncheck the
  // display mode.
  auto* mode = new QWidget;
  auto* mh = new QHBoxLayout(mode);
  mh->setContentsMargins(0, 0, 0, 0);
  RB1 = Named(new QRadioButton(ToQ("Un composant")), "RB1");
  RB2 = Named(new QRadioButton(ToQ("Tous les composants")), "RB2");
  RB2->setChecked(true);
  mh->addWidget(RB1);
  mh->addWidget(RB2);
  v->addWidget(mode);
  // Cells per row, from 1 to 50 and 5 at first; ReadOptions copies it into Columns before each
  // paint.
  SN1 = Named(new TSaisieNombre, "SN1");
  SN1->SetMode(TModeSN::mLongint);
  SN1->SetMin(1);
  SN1->SetMax(50);
  SN1->SetVInc(1);
  SN1->SetValeurI(5);
  SN1->SetTexte1("Nb de composant");
  SN1->SetTexte2("/ ligne");
  v->addWidget(SN1);
  CBNom = Named(new QCheckBox(ToQ("Afficher le nom")), "CBNom");
  CBDossier = Named(new QCheckBox(ToQ("Afficher le dossier")), "CBDossier");
  CBNumero = Named(new QCheckBox(ToQ("Numéroter")), "CBNumero");
  CBOrigine = Named(new QCheckBox(ToQ("Afficher l'origine")), "CBOrigine");
  v->addWidget(CBNom);
  // The folder and number options sit 16 pixels in under the name option, since CellLabel is only
  // called when names are shown.
  auto* sub = new QHBoxLayout;
  sub->setContentsMargins(16, 0, 0, 0);
  sub->addWidget(CBDossier);
  sub->addWidget(CBNumero);
  v->addLayout(sub);
  v->addWidget(CBOrigine);
  auto* grid = new QWidget;
  auto* gh = new QHBoxLayout(grid);
  gh->setContentsMargins(0, 0, 0, 0);
  LabGrille = Named(new QLabel(ToQ("Grille")), "LabGrille");
  RBG1 = Named(new QRadioButton(ToQ("Point")), "RBG1");
  RBG2 = Named(new QRadioButton(ToQ("Ligne continue")), "RBG2");
  RBG3 = Named(new QRadioButton(ToQ("Ligne pointillée")), "RBG3");
  RBG2->setChecked(true);
  gh->addWidget(LabGrille);
  gh->addWidget(RBG1);
  gh->addWidget(RBG2);
  gh->addWidget(RBG3);
  v->addWidget(grid);
  auto* states = new QHBoxLayout;
  Lab_EM = Named(new QLabel(ToQ("Effet Miroir 2D")), "Lab_EM");
  Lab_CMS = Named(new QLabel(ToQ("CMS")), "Lab_CMS");
  // Both state labels are red, bold and hidden; they hold a place in the row until shown.
  for (QLabel* l : {Lab_EM, Lab_CMS}) {
    l->setStyleSheet(QStringLiteral("color: #ff0000; font-weight: bold"));
    l->hide();
    states->addWidget(l);
  }
  states->addStretch(1);
  v->addLayout(states);
  // The stretch pushes the command buttons to the foot of the column.
  v->addStretch(1);
  auto* buttons = new QHBoxLayout;
  SBEmp = Named(new QToolButton, "SBEmp");
  SBEmp->setText(ToQ("PadForge"));
  SBEmp->setToolTip(ToQ("Ouvrir l'empreinte dans l'éditeur d'empreintes"));
  BtnOK = Named(new QPushButton(ToQ("OK")), "BtnOK");
  BitBtn5 = Named(new QPushButton(ToQ("Fermer")), "BitBtn5");
  BitBtn2 = Named(new QPushButton(ToQ("&Aide")), "BitBtn2");
  for (QPushButton* b : {BtnOK, BitBtn5, BitBtn2}) b->setAutoDefault(false);
  buttons->addWidget(SBEmp);
  buttons->addStretch(1);
  buttons->addWidget(BtnOK);
  buttons->addWidget(BitBtn5);
  buttons->addWidget(BitBtn2);
  v->addLayout(buttons);
  return box;
}

// Wires every control to its handler; the controls must already be built.
void TDlg135::ConnectHandlers() {
  // One handler serves the three folder buttons, told apart by the number 1 to 3.
  connect(SB1, &QToolButton::clicked, this, [this] { SBClick(1); });
  connect(SB2, &QToolButton::clicked, this, [this] { SBClick(2); });
  connect(SB3, &QToolButton::clicked, this, [this] { SBClick(3); });
  connect(LBDir, &QListWidget::itemClicked, this, &TDlg135::LBDirClick);
  // A row change reaches the handler only while filling_ is false, so rows filled or selected by
  // the code itself do not fire it.
  connect(LBDir, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) LBDirClick();
  });
  connect(FLB, &QListWidget::itemClicked, this, &TDlg135::FLBClick);
  connect(FLB, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) FLBClick();
  });
  connect(LBC, &QListWidget::itemClicked, this, &TDlg135::LBCClick);
  connect(LBC, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) LBCClick();
  });
  connect(BitBtnC1, &QPushButton::clicked, this, &TDlg135::BitBtnC1Click);
  connect(BitBtnC2, &QPushButton::clicked, this, &TDlg135::BitBtnC2Click);
  // Enter in the search text starts a search only while the start button is enabled, so no second
  // search starts while one runs.
  connect(EditC, &QLineEdit::returnPressed, this, [this] {
    if (BitBtnC1->isEnabled()) BitBtnC1Click();
  });
  // Both mode buttons go to the same handler.
  connect(RB1, &QRadioButton::clicked, this, &TDlg135::RB1Click);
  connect(RB2, &QRadioButton::clicked, this, &TDlg135::RB1Click);
  connect(SN1, &TSaisieNombre::OnChange, this, &TDlg135::OptionClick);
  // Cells per row and the three label options share OptionClick; the origin box has its own
  // handler.
  for (QCheckBox* c : {CBNom, CBDossier, CBNumero}) connect(c, &QCheckBox::clicked, this, &TDlg135::OptionClick);
  for (QRadioButton* r : {RBG1, RBG2, RBG3}) connect(r, &QRadioButton::clicked, this, &TDlg135::RBG1Click);
  connect(CBOrigine, &QCheckBox::clicked, this, &TDlg135::CBOrigineClick);
  for (QRadioButton* r : {RB20, RBCu, RBCo}) connect(r, &QRadioButton::clicked, this, &TDlg135::RB20Click);
  connect(CBMirroir, &QCheckBox::clicked, this, &TDlg135::CBMirroirClick);
  connect(BtnOK, &QPushButton::clicked, this, &TDlg135::BtnOKClick);
  connect(BitBtn5, &QPushButton::clicked, this, &TDlg135::BitBtn5Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TDlg135::BitBtn2Click);
  connect(SBEmp, &QToolButton::clicked, this, &TDlg135::SBEmpClick);
  // Scrolling only schedules a repaint; PaintAll then reads the new position and draws the rows in
  // view.
  connect(SBP->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Repaint(); });
  // Each paint wraps the box's canvas in a TQtCanvas and draws the preview at the box's current
  // size.
  SBP->OnPaint = [this](TScrollBoxPaint* box) {
    TQtCanvas canvas(*box->GetCanvas());
    PaintPreview(canvas, box->width(), box->height());
  };
}
