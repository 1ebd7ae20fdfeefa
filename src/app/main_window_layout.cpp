// The main window's controls and their layout.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

#include "app/main_window.h"
#include "app/main_window_line_box.h"
#include "app/pack_lines_delegate.h"
#include "app/pack_lines_model.h"
#include "common/controls/drawn_page_control.h"
#include "common/controls/number_entry.h"
#include "platform/qtext.h"

namespace {

// Sets the object name from the Latin-1 bytes of `name` and hands back the same pointer, still
// typed as W, so a widget can be made, named and stored in one expression.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The caption goes through platform::ToQ; with no parent the button stays unparented until a
// layout adopts it.
QPushButton* Button(const char* name, const char* caption, QWidget* parent = nullptr) {
  return Named(new QPushButton(platform::ToQ(caption), parent), name);
}

// Text-only style, so the button shows its caption and no icon; a tooltip is set only when `hint`
// is not null.
QToolButton* ToolButton(const char* name, const char* caption, const char* hint = nullptr) {
  auto* b = Named(new QToolButton, name);
  b->setText(platform::ToQ(caption));
  if (hint) b->setToolTip(platform::ToQ(hint));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

QLabel* Label(const char* name, const char* caption = "") {
  return Named(new QLabel(platform::ToQ(caption)), name);
}

// A label whose text (a path, a status) may be longer than the room it has: it is cut
// rather than widening the window.
QLabel* LongLabel(const char* name) {
  // Ignored horizontally: the label's width hint is not honoured, so a long text never raises the
  // window's minimum width; the 20-pixel minimum keeps it from collapsing to nothing.
  auto* l = Label(name);
  l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  l->setMinimumWidth(20);
  return l;
}

QRadioButton* Radio(const char* name, const char* caption) {
  return Named(new QRadioButton(platform::ToQ(caption)), name);
}

QCheckBox* Check(const char* name, const char* caption) {
  return Named(new QCheckBox(platform::ToQ(caption)), name);
}

// A line box that holds any text whole: a pack line or field has no length limit, and the
// box's own default (32,767 characters) would cut a longer one without a word.
QLineEdit* Edit(const char* name) {
  auto* e = Named(new QLineEdit, name);
  // The same unlimited length is given to the package combo's line box in BuildPages.
  e->setMaxLength(std::numeric_limits<int>::max());
  return e;
}

QGroupBox* Group(const char* name, const char* caption) { return Named(new QGroupBox(platform::ToQ(caption)), name); }

}  // namespace

// The whole form sits in a resizable scroll area: it stretches to the viewport when the window is
// larger and scrolls when smaller. The order is top bar, then a splitter (file, list, line and
// folder panels left; pages and scene right), then the status row. BuildListPanel must run before
// BuildLinePanel, which places the LabLigne and LabIndex labels that BuildListPanel creates.
void TChild::BuildControls() {
  // Compact buttons: the form holds many of them side by side.
  setStyleSheet(QStringLiteral("QPushButton { padding: 3px 8px; }"));
  // What does not fit a small screen scrolls; nothing is squeezed below its size.
  auto* frame = new QVBoxLayout(this);
  // No margins, so the scroll area fills the window edge to edge.
  frame->setContentsMargins(0, 0, 0, 0);
  auto* scroll = Named(new QScrollArea, "ScrollForm");
  // Without this the form keeps its own size and never follows the viewport.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  frame->addWidget(scroll);
  auto* form = new QWidget;
  scroll->setWidget(form);
  auto* outer = new QVBoxLayout(form);
  outer->setContentsMargins(6, 4, 6, 4);
  outer->setSpacing(4);
  outer->addWidget(BuildTopBar());

  auto* splitter = new QSplitter(Qt::Horizontal);
  auto* left = new QWidget;
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(BuildFilePanel());
  // Only the list takes the left column's spare height; the other panels keep their own size.
  leftLayout->addWidget(BuildListPanel(), 1);
  leftLayout->addWidget(BuildLinePanel());
  leftLayout->addWidget(BuildFolderPanel());
  splitter->addWidget(left);

  auto* right = new QWidget;
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(BuildPages(), 1);
  rightLayout->addWidget(BuildScenePanel());
  splitter->addWidget(right);
  // Equal stretch factors: spare width is split evenly between the two halves.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 1);
  outer->addWidget(splitter, 1);

  // The status text; it takes the whole status row except what the unsaved notice and its button
  // use.
  PInfo = LongLabel("PInfo");
  PInfo->setAutoFillBackground(true);
  PInfo->setFrameShape(QFrame::Panel);
  PInfo->setFrameShadow(QFrame::Sunken);
  PInfo->setMinimumHeight(26);
  PInfo->setMargin(3);
  // Changes that could not be saved: a red notice and a button to save them again, shown
  // while they are pending, whatever the status says meanwhile.
  LabNonSauve = Label("LabNonSauve");
  // Needed for the red Window colour below to be painted at all.
  LabNonSauve->setAutoFillBackground(true);
  LabNonSauve->setFrameShape(QFrame::Panel);
  LabNonSauve->setMargin(3);
  QPalette red = LabNonSauve->palette();
  red.setColor(QPalette::Window, QColor(255, 0, 0));
  red.setColor(QPalette::WindowText, Qt::white);
  LabNonSauve->setPalette(red);
  BtnSauver = Button("BtnSauver", "Enregistrer");
  // Both start hidden; they are shown only while unsaved changes are pending.
  LabNonSauve->hide();
  BtnSauver->hide();
  auto* status = new QHBoxLayout;
  status->addWidget(PInfo, 1);
  status->addWidget(LabNonSauve);
  status->addWidget(BtnSauver);
  outer->addLayout(status);
}

// Each radio group sits in a container widget of its own: Qt radio buttons are exclusive among
// siblings of the same parent, so picking a language never unchecks the Circadel/Eagle choice, and
// the reverse.
QWidget* TChild::BuildTopBar() {
  auto* bar = new QWidget;
  auto* h = new QHBoxLayout(bar);
  h->setContentsMargins(0, 0, 0, 0);
  auto* lang = new QWidget;
  auto* lh = new QHBoxLayout(lang);
  lh->setContentsMargins(0, 0, 0, 0);
  RB_FR = Radio("RB_FR", "Français");
  RB_ES = Radio("RB_ES", "Español");
  RB_EN = Radio("RB_EN", "English");
  for (auto* rb : {RB_FR, RB_ES, RB_EN}) lh->addWidget(rb);
  auto* mode = new QWidget;
  auto* mh = new QHBoxLayout(mode);
  mh->setContentsMargins(0, 0, 0, 0);
  RBWT = Radio("RBWT", "Circadel");
  RBEA = Radio("RBEA", "Eagle");
  mh->addWidget(RBWT);
  mh->addWidget(RBEA);
  h->addWidget(lang);
  h->addSpacing(24);
  h->addWidget(Label("Label1", "Fichiers Pack :"));
  h->addWidget(mode);
  // The stretch pushes the About and Help buttons to the right edge.
  h->addStretch(1);
  Button7 = Button("Button7", "A propos de");
  BitBtn2 = Button("BitBtn2", "Aide");
  h->addWidget(Button7);
  h->addWidget(BitBtn2);
  return bar;
}

// Three rows spanning four columns: the four fixed-file buttons in a 2x2 grid, the path row with
// its browse, read, edit and list buttons, then the search row.
QWidget* TChild::BuildFilePanel() {
  auto* box = Group("GroupBox1", "Fichier Pack");
  auto* g = new QGridLayout(box);
  Button1 = Button("Button1", "Lire cd3d_pack.dat");
  Button14 = Button("Button14", "Lire cd3d_packperso.dat");
  Button2 = Button("Button2", "Lire 3dpack.dat");
  Button20 = Button("Button20", "Lire 3dusrpac.dat");
  auto* fixed = new QGridLayout;
  fixed->addWidget(Button1, 0, 0);
  fixed->addWidget(Button14, 0, 1);
  fixed->addWidget(Button2, 1, 0);
  fixed->addWidget(Button20, 1, 1);
  g->addLayout(fixed, 0, 0, 1, 4);
  EditFilePack = Edit("EditFilePack");
  Button9 = Button("Button9", "Lire ce fichier Pack");
  Button17 = Button("Button17", "...");
  Button17->setMaximumWidth(40);
  SBEdit = ToolButton("SBEdit", "Editer", "Editer le fichier pack");
  SBListe = ToolButton("SBListe", "Liste", "Créer une liste des modèles 3D");
  auto* row = new QHBoxLayout;
  row->addWidget(EditFilePack, 1);
  row->addWidget(Button17);
  row->addWidget(Button9);
  row->addWidget(SBEdit);
  row->addWidget(SBListe);
  g->addLayout(row, 1, 0, 1, 4);

  CBBCherche = Named(new QComboBox, "CBBCherche");
  // NoInsert: Enter does not add the typed text to the list; the items come only from the history
  // that AddToHistory rebuilds.
  CBBCherche->setEditable(true);
  CBBCherche->setInsertPolicy(QComboBox::NoInsert);
  CBBCherche->setMinimumContentsLength(8);
  // Sized for 8 characters whatever the items: a long search in the history does not widen the
  // panel.
  CBBCherche->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  SBCherche = ToolButton("SBCherche", "Chercher");
  SBSuivant = ToolButton("SBSuivant", "Suivant");
  // Disabled until a search finds a match; FindNext turns it on and off.
  SBSuivant->setEnabled(false);
  SBClear = ToolButton("SBClear", "Effacer");
  BtnCopier1 = Button("BtnCopier1", "Copier");
  BtnColler1 = Button("BtnColler1", "Coller");
  auto* search = new QHBoxLayout;
  search->addWidget(CBBCherche, 1);
  // The list is typed explicitly because it mixes QToolButton* and QPushButton*, from which a
  // plain braced list cannot deduce one element type.
  for (QWidget* w : std::initializer_list<QWidget*>{SBCherche, SBSuivant, SBClear, BtnCopier1, BtnColler1})
    search->addWidget(w);
  g->addLayout(search, 2, 0, 1, 4);
  return box;
}

// The list view shows lines_, drawn by a PackLinesDelegate over the same model; single selection
// and no in-place editing, since lines change only through the line box and its buttons. A side
// column holds the up/down arrows and the + and - buttons.
QWidget* TChild::BuildListPanel() {
  auto* panel = new QWidget;
  auto* h = new QHBoxLayout(panel);
  h->setContentsMargins(0, 0, 0, 0);
  LB = Named(new QListView, "LB");
  LB->setModel(lines_);
  // One size for every line, the widest line's: a large file shows at once, and no line
  // is cut short.
  LB->setUniformItemSizes(true);
  // Parented to LB, so the delegate is deleted with the view.
  LB->setItemDelegate(new PackLinesDelegate(lines_, LB));
  LB->setSelectionMode(QAbstractItemView::SingleSelection);
  LB->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LB->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  h->addWidget(LB, 1);
  auto* side = new QVBoxLayout;
  BitBtn3 = Button("BitBtn3", "");
  BitBtn4 = Button("BitBtn4", "");
  // Up- and down-pointing triangle characters as the captions of the move-up and move-down
  // buttons.
  BitBtn3->setText(QString(QChar(0x25B2)));
  BitBtn4->setText(QString(QChar(0x25BC)));
  Button18 = Button("Button18", "+");
  Button19 = Button("Button19", "-");
  for (auto* b : {BitBtn3, BitBtn4, Button18, Button19}) b->setMaximumWidth(36);
  // Made here but laid out by BuildLinePanel, in its counter row.
  LabIndex = Label("LabIndex");
  LabLigne = Label("LabLigne");
  side->addWidget(BitBtn3);
  side->addWidget(BitBtn4);
  side->addSpacing(12);
  side->addWidget(Button18);
  side->addWidget(Button19);
  side->addStretch(1);
  h->addLayout(side);
  return panel;
}

QWidget* TChild::BuildLinePanel() {
  auto* box = Group("GroupBox2", "Ligne");
  auto* v = new QVBoxLayout(box);
  auto* counters = new QHBoxLayout;
  counters->addWidget(Label("Label2", "Ligne :"));
  counters->addWidget(LabLigne);
  counters->addStretch(1);
  counters->addWidget(LabIndex);
  v->addLayout(counters);
  Edit_pack = Edit("Edit_pack");
  // The validator is parented to the box, and textChanged keeps its allowed_ count equal to the
  // control characters the box holds. A line put in with setText holding 2 tabs sets allowed_ to
  // 2; typing a letter (2 ≤ 2) is accepted, pasting a third tab (3 > 2) is refused, and deleting a
  // tab lowers allowed_ to 1.
  auto* lineRules = new TPackLineValidator(Edit_pack);
  Edit_pack->setValidator(lineRules);
  QObject::connect(Edit_pack, &QLineEdit::textChanged, lineRules, &TPackLineValidator::TextChanged);
  v->addWidget(Edit_pack);
  // Shows the caption of the field under the caret, filled in by ShowFieldCaption.
  LabChamp = LongLabel("LabChamp");
  v->addWidget(LabChamp);
  auto* buttons = new QHBoxLayout;
  BtnL1 = Button("BtnL1", "Modifier");
  BtnL2 = Button("BtnL2", "Insérer");
  BtnL3 = Button("BtnL3", "Supprimer");
  Button12 = Button("Button12", "raz");
  Button16 = Button("Button16", "//");
  Button10 = Button("Button10", "Copier --> ");
  Button11 = Button("Button11", "--> Coller");
  Button27 = Button("Button27", "nouv.");
  for (auto* b : {BtnL1, BtnL2, BtnL3}) buttons->addWidget(b);
  // The stretch parts the buttons that change the list from the helpers that only change the box.
  buttons->addStretch(1);
  for (auto* b : {Button12, Button16, Button27, Button10, Button11}) buttons->addWidget(b);
  v->addLayout(buttons);
  return box;
}

// The first page is a grid whose row counter r grows once per row: package [00], its
// copy/paste/clear row, its view/choose row, angle [14], macro [31], its buttons, then comment
// [33]. The second page holds the 3D picture, five text labels and a view button.
QWidget* TChild::BuildPages() {
  DrawnPageControl1 = Named(new TDrawnPageControl, "DrawnPageControl1");
  Panel10 = Named(new QWidget, "Panel10");
  auto* g = new QGridLayout(Panel10);
  int r = 0;
  g->addWidget(Label("Label3", "[00] Boîtier"), r, 0);
  CBBBoitier = Named(new QComboBox, "CBBBoitier");
  CBBBoitier->setEditable(true);
  CBBBoitier->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
  CBBBoitier->setInsertPolicy(QComboBox::NoInsert);
  CBBBoitier->setMinimumContentsLength(8);
  CBBBoitier->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  LabNBBoitier = Label("LabNBBoitier");
  Button13 = Button("Button13", "Modifier");
  g->addWidget(CBBBoitier, r, 1);
  g->addWidget(LabNBBoitier, r, 2);
  g->addWidget(Button13, r, 3);
  ++r;
  auto* pk = new QHBoxLayout;
  BtnCopier2 = Button("BtnCopier2", "Copier");
  BtnColler2 = Button("BtnColler2", "Coller");
  BtnClear2 = Button("BtnClear2", "Effacer");
  BtnV1 = Button("BtnV1", "Voir...");
  BtnV2 = Button("BtnV2", "Voir boîtier");
  BtnV3 = Button("BtnV3", "Choisir...");
  for (auto* b : {BtnCopier2, BtnColler2, BtnClear2}) pk->addWidget(b);
  pk->addStretch(1);
  g->addLayout(pk, r, 1, 1, 3);
  ++r;
  auto* fp = new QHBoxLayout;
  for (auto* b : {BtnV1, BtnV2, BtnV3}) fp->addWidget(b);
  fp->addStretch(1);
  g->addLayout(fp, r, 1, 1, 3);
  ++r;
  g->addWidget(Label("Label4", "[14] Angle"), r, 0);
  auto* angle = new QHBoxLayout;
  Button8 = Button("Button8", "0°");
  Button3 = Button("Button3", "-90°");
  BtnA1 = Button("BtnA1", "90°");
  Button6 = Button("Button6", "180°");
  // Each angle button carries a distinct integer under the dynamic property "tag", which can be
  // read back with property("tag").
  Button8->setProperty("tag", 4);
  Button3->setProperty("tag", 2);
  BtnA1->setProperty("tag", 1);
  Button6->setProperty("tag", 3);
  for (auto* b : {Button8, Button3, BtnA1, Button6}) angle->addWidget(b);
  LabAngle = Label("LabAngle", "?");
  angle->addWidget(LabAngle);
  angle->addStretch(1);
  g->addLayout(angle, r, 1, 1, 3);
  ++r;
  g->addWidget(Label("Label6", "[31] Macro"), r, 0);
  Edit_Image = Edit("Edit_Image");
  Button23 = Button("Button23", "Modifier");
  g->addWidget(Edit_Image, r, 1, 1, 2);
  g->addWidget(Button23, r, 3);
  ++r;
  auto* img = new QHBoxLayout;
  Button25 = Button("Button25", "Choisir...");
  BtnCopier3 = Button("BtnCopier3", "Copier");
  BtnColler3 = Button("BtnColler3", "Coller");
  BtnClear3 = Button("BtnClear3", "Effacer");
  for (auto* b : {Button25, BtnCopier3, BtnColler3, BtnClear3}) img->addWidget(b);
  img->addStretch(1);
  g->addLayout(img, r, 1, 1, 3);
  ++r;
  g->addWidget(Label("Label7", "[33] Commentaire"), r, 0);
  Edit_Comment = Edit("Edit_Comment");
  Button21 = Button("Button21", "Modifier");
  Button22 = Button("Button22", "Effacer");
  g->addWidget(Edit_Comment, r, 1, 1, 2);
  auto* cm = new QHBoxLayout;
  cm->addWidget(Button21);
  cm->addWidget(Button22);
  g->addLayout(cm, r, 3);
  // Column 1 (the edit boxes) takes the spare width; the empty row after the last one takes the
  // spare height, so the rows stay packed at the top.
  g->setColumnStretch(1, 1);
  g->setRowStretch(r + 1, 1);
  DrawnPageControl1->addTab(Panel10, platform::ToQ("  [00] [14] [31] [33]  "));

  auto* imagePage = Named(new QWidget, "TabSheet2");
  auto* iv = new QVBoxLayout(imagePage);
  Image3D = Label("Image3D");
  Image3D->setAlignment(Qt::AlignCenter);
  Image3D->setMinimumSize(160, 120);
  // The picture is fitted to the room the page gives, never the page to the picture.
  Image3D->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  Image3D->setCursor(Qt::PointingHandCursor);
  Lab3D1 = LongLabel("Lab3D1");
  Lab3D2a = LongLabel("Lab3D2a");
  Lab3D2b = LongLabel("Lab3D2b");
  Lab3D2c = LongLabel("Lab3D2c");
  Lab3D2d = LongLabel("Lab3D2d");
  iv->addWidget(Image3D, 1);
  for (auto* l : {Lab3D1, Lab3D2a, Lab3D2b, Lab3D2c, Lab3D2d}) iv->addWidget(l);
  Button24 = Button("Button24", "Voir...");
  iv->addWidget(Button24, 0, Qt::AlignRight);
  DrawnPageControl1->addTab(imagePage, platform::ToQ("Image 3D"));
  return DrawnPageControl1;
}

QWidget* TChild::BuildScenePanel() {
  auto* box = Group("GroupBox3", "Scène POV-Ray");
  auto* g = new QGridLayout(box);
  g->setVerticalSpacing(4);
  RBVue1a = Radio("RBVue1a", "Dessus ( Perspective )");
  RBVue1b = Radio("RBVue1b", "Dessus ( Perspective 1 )");
  RBVue2 = Radio("RBVue2", "Dessous ( Perspective )");
  RBVue3 = Radio("RBVue3", "Dessus");
  RBVue4 = Radio("RBVue4", "Dessous");
  RBVue5 = Radio("RBVue5", "Face ( Selon Z ) ");
  RBVue6 = Radio("RBVue6", "Coté ( Selon X )");
  auto* views = Group("GroupBox4", "Vue");
  auto* vv = new QGridLayout(views);
  // Three rows, so that the window fits a 1366x768 screen with its panel and title bar.
  int k = 0;
  for (auto* rb : {RBVue1a, RBVue1b, RBVue2, RBVue3, RBVue4, RBVue5, RBVue6}) {
    // Filled column by column, three per column: k=0..2 go in column 0, k=3..5 in column 1, k=6
    // (RBVue6) at row 0 of column 2, and the Z-/Z+ pair takes row 2 of column 2.
    vv->addWidget(rb, k % 3, k / 3);
    ++k;
  }
  // All seven view buttons share the GroupBox4 parent, so this one checked is the single default.
  RBVue1b->setChecked(true);
  auto* zoom = new QHBoxLayout;
  CBZm = Check("CBZm", "Z-");
  CBZp = Check("CBZp", "Z+");
  zoom->addWidget(CBZm);
  zoom->addWidget(CBZp);
  vv->addLayout(zoom, 2, 2);
  g->addWidget(views, 0, 0, 1, 2);

  auto* grid = Group("GroupBox5", "Grille");
  auto* gv = new QGridLayout(grid);
  RBGrille1 = Radio("RBGrille1", "2.54 mm");
  RBGrille2 = Radio("RBGrille2", "1.27 mm");
  RBGrille3 = Radio("RBGrille3", "Aucune");
  RBGrille1->setChecked(true);
  gv->addWidget(RBGrille1, 0, 0);
  gv->addWidget(RBGrille2, 1, 0);
  gv->addWidget(RBGrille3, 2, 0);
  // A whole-number entry from 2 to 100, stepping by 5 and starting at 10, with its second text
  // hidden; it spans grid rows 0 and 1 beside the first two grid sizes.
  SNNbLigne = Named(new TSaisieNombre, "SNNbLigne");
  SNNbLigne->SetTexte1("Nb ligne");
  SNNbLigne->SetAfficherT2(false);
  SNNbLigne->SetMode(TModeSN::mLongint);
  SNNbLigne->SetMin(2);
  SNNbLigne->SetMax(100);
  SNNbLigne->SetVInc(5);
  SNNbLigne->SetValeurI(10);
  gv->addWidget(SNNbLigne, 0, 1, 2, 1);
  CBQuadV = Check("CBQuadV", "Quad. vertical");
  gv->addWidget(CBQuadV, 2, 1);
  g->addWidget(grid, 1, 0);

  auto* opts = Group("GroupBox6", "Options");
  auto* ov = new QGridLayout(opts);
  CBRot = Check("CBRot", "Rotation Y 180°");
  CBRot->setChecked(true);
  CBCoupe = Check("CBCoupe", "Coupe Z=0");
  CBAxeXZ = Check("CBAxeXZ", "X,Z");
  CBAxeXZ->setChecked(true);
  CBAxeY = Check("CBAxeY", "Y");
  CBAxeY->setChecked(true);
  CBHDRI = Check("CBHDRI", "HDRI");
  CB_Valeur = Check("CB_Valeur", "Valeur");
  Edit_Valeur = Edit("Edit_Valeur");
  // The default text of the value box, whether or not CB_Valeur is checked.
  Edit_Valeur->setText(QStringLiteral("10K"));
  ov->addWidget(CBRot, 0, 0, 1, 2);
  ov->addWidget(CBCoupe, 0, 2);
  ov->addWidget(CBAxeXZ, 1, 0);
  ov->addWidget(CBAxeY, 1, 1);
  ov->addWidget(CBHDRI, 1, 2);
  ov->addWidget(CB_Valeur, 2, 0);
  ov->addWidget(Edit_Valeur, 2, 1, 1, 2);
  g->addWidget(opts, 1, 1);

  auto* run = new QHBoxLayout;
  RBnom1 = Radio("RBnom1", "Image.pov");
  RBNom2 = Radio("RBNom2", "NomMacro.pov");
  RBNom2->setChecked(true);
  auto* names = new QWidget;  // the file-name choice is a group of its own
  auto* nv = new QVBoxLayout(names);
  nv->setContentsMargins(0, 0, 0, 0);
  nv->addWidget(RBnom1);
  nv->addWidget(RBNom2);
  run->addWidget(names);
  BtnPov1 = Button("BtnPov1", "Créer fichier (*.pov)");
  BtnPov2 = Button("BtnPov2", "Rendu POV-Ray");
  BtnPov3 = Button("BtnPov3", "Créer tous les pack");
  for (auto* b : {BtnPov1, BtnPov2, BtnPov3}) run->addWidget(b);
  g->addLayout(run, 2, 0, 1, 2);
  return box;
}

QWidget* TChild::BuildFolderPanel() {
  // A group box with no title: the bold Label5 in its first row serves as the heading.
  auto* box = new QGroupBox;
  auto* g = new QGridLayout(box);
  Label5 = Label("Label5", "Dossiers");
  QFont bold = Label5->font();
  bold.setBold(true);
  Label5->setFont(bold);
  g->addWidget(Label5, 0, 0, 1, 3);
  LabDir1 = Label("LabDir1", "POV-Ray (programme)");
  LabDir2 = Label("LabDir2", "EAGLE Librairies (*.INC)");
  LabDir3 = Label("LabDir3", "Fichiers Pack (*.DAT)");
  LabDir4 = Label("LabDir4", "Images 3D (*.PNG/JPG)");
  LabDir5 = Label("LabDir5", "Temp (*.POV/BMP)");
  Button4 = Button("Button4", "...");
  Button5 = Button("Button5", "...");
  Button15 = Button("Button15", "...");
  Button26 = Button("Button26", "...");
  Button28 = Button("Button28", "...");
  Lab_DirPVengine = LongLabel("Lab_DirPVengine");
  Lab_DirINC = LongLabel("Lab_DirINC");
  Lab_DirDAT = LongLabel("Lab_DirDAT");
  Lab_DirVignette = LongLabel("Lab_DirVignette");
  Lab_DirPOV = LongLabel("Lab_DirPOV");
  EditPovExe = Edit("EditPovExe");
  EditPovExe->setMaximumWidth(140);
  struct Row { QLabel* caption; QPushButton* button; QLabel* value; };
  // Each row is caption, browse button, folder label, placed in grid columns 0, 1 and 2 from row 1
  // on.
  const Row rows[] = {{LabDir1, Button4, Lab_DirPVengine}, {LabDir2, Button5, Lab_DirINC},
                      {LabDir3, Button15, Lab_DirDAT},     {LabDir4, Button26, Lab_DirVignette},
                      {LabDir5, Button28, Lab_DirPOV}};
  int r = 1;
  for (const auto& row : rows) {
    row.button->setMaximumWidth(36);
    // The folder text can be selected with the mouse, so a path can be copied out.
    row.value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    g->addWidget(row.caption, r, 0);
    g->addWidget(row.button, r, 1);
    g->addWidget(row.value, r, 2);
    ++r;
  }
  // The POV-Ray row's value cell holds the program-name box first, then the program folder label,
  // which takes the spare width.
  auto* exe = new QHBoxLayout;
  exe->addWidget(EditPovExe);
  exe->addWidget(Lab_DirPVengine, 1);
  g->addLayout(exe, 1, 2);
  // Column 2, the folder paths, takes all the panel's spare width.
  g->setColumnStretch(2, 1);
  return box;
}
