/*
 * The program's main window: it builds and wires its controls, then reads its settings file
 * (language, folders, pack file, list font size, mode, search history, last selected line per pack
 * file). On the first show it reopens the last pack file and selects its saved line. Closing asks
 * ConfirmLeave first; FormDestroy then writes the settings back once, with every refused entry
 * reported in one warning. Between those, handlers keep the status panel, caption, enabled states
 * and page width in step with Soft, PackLoaded and the list's selection. The global Child points
 * to the live window.
 */
#include "app/main_window.h"

#include <QCheckBox>
#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <limits>

#include "app/translation_form.h"
#include "app/help_key.h"
#include "app/component_search_window.h"
#include "app/pack_lines_model.h"
#include "common/controls/drawn_page_control.h"
#include "common/files_and_programs.h"
#include "common/text_and_numbers.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"

// Set by the constructor, and cleared by the destructor only while it still points to that window.
TChild* Child = nullptr;

using platform::ToQ;

namespace {
// Set into TriMessage, from which PickMessage takes the text that fills the folder variables
// before ReadSettings runs.
const char* const kNotConfigured = "[non configuré][not configured][no configurado]";

// The list's font sizes, in points: those that font choosers offer.
constexpr int kListFontMin = 1;
// Bounds of the list font size, enforced both when it is read and when a button changes it.
constexpr int kListFontMax = 72;

// A number of the settings file that only some values make sense for (a language, a mode):
// any other, one edited by hand or damaged, reads as the default.
long long OneOf(long long value, long long min, long long max, long long otherwise) {
  // Example: OneOf(7, 1, 3, 1) gives 1, while OneOf(2, 1, 3, 1) gives 2.
  return value >= min && value <= max ? value : otherwise;
}
}  // namespace

// BuildControls must precede ReadSettings, which writes straight into the radio buttons, edits and
// combo box.
TChild::TChild(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Child"));
  Child = this;
  lines_ = new PackLinesModel(this);
  BuildControls();
  setWindowTitle(ToQ("Pakvue - Analyse et visualisation des modèles 3D"));
  CreateTranslation();

  // All three language buttons share one slot, as do the view buttons and the value check box.
  for (auto* rb : {RB_FR, RB_EN, RB_ES}) connect(rb, &QRadioButton::clicked, this, &TChild::RB_FRClick);
  for (auto* rb : {RBWT, RBEA}) connect(rb, &QRadioButton::clicked, this, &TChild::RBWTClick);
  for (auto* rb : {RBVue1a, RBVue1b, RBVue2, RBVue3, RBVue4, RBVue5, RBVue6})
    connect(rb, &QRadioButton::clicked, this, &TChild::RBVue1aClick);
  connect(CB_Valeur, &QCheckBox::clicked, this, &TChild::RBVue1aClick);
  connect(Button4, &QPushButton::clicked, this, &TChild::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TChild::Button5Click);
  connect(Button15, &QPushButton::clicked, this, &TChild::Button15Click);
  connect(Button26, &QPushButton::clicked, this, &TChild::Button26Click);
  connect(Button28, &QPushButton::clicked, this, &TChild::Button28Click);
  connect(Button18, &QPushButton::clicked, this, &TChild::Button18Click);
  connect(Button19, &QPushButton::clicked, this, &TChild::Button19Click);
  connect(Button7, &QPushButton::clicked, this, &TChild::Button7Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TChild::BitBtn2Click);
  ConnectHandlers();
  InstallHelpKey(this, kHelpContextMainWindow);

  // FormCreate.
  TriMessage.TextFR = TriMessage.TextES = TriMessage.TextEN = kNotConfigured;
  std::string notConfigured;
  PickMessage(notConfigured);
  // These values last only until ReadSettings below, which assigns every one of them with a
  // default of its own.
  dir_pvexe = dir_pv = dir_inc = dir_dat = notConfigured;
  Soft = 0;
  // History is used at indexes 1 to 10, so slot 0 stays empty.
  History.fill({});
  IniFileName = SuiteIniName(2);
  ReadSettings();
  PovText.clear();
  DialogOpen = PackLoaded = PackageFound = false;
  UpdateLineCounter();
  UpdateMoveButtons();  // no line to move yet
}

// FormDestroy's guard makes this a no-op when closeEvent already saved the settings.
TChild::~TChild() {
  FormDestroy();
  if (Child == this) Child = nullptr;
}

// FormShow runs on the first show only; later shows of the window reload nothing.
void TChild::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TChild::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

// An ignored event keeps the window open with nothing saved.
void TChild::closeEvent(QCloseEvent* event) {
  if (!ConfirmLeave(Leave::Closing)) {
    event->ignore();
    return;
  }
  FormDestroy();
  event->accept();
}

// The last file is reopened only if it still exists. Its saved line is selected after loading,
// once the list holds its lines.
void TChild::FormShow() {
  Relayout();
  if (platform::FileExists(OldFile)) {
    PackFileName = OldFile;
    LoadPackFile();
    SelectLastLine();
    UpdateLineCounter();
  }
  ApplySoftwareMode();
  if (Soft == 0) RBWT->setChecked(true);
  if (Soft == 1) RBEA->setChecked(true);
}

// The guard makes the settings save once, whichever of closeEvent and the destructor comes first.
void TChild::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  PovText.clear();
  SaveSettings();
}

void TChild::FormResize() { Relayout(); }

// ---------------------------------------------------------------- settings

void TChild::ReadSettings() {
  const platform::ProfileEdit ini(IniFileName);
  // The default folder for the 3D data is "3D/" under the executable's parent folder.
  const std::string p3d = ExeParentFolder() + "3D/";
  // A language other than the three is French: the messages, the buttons and the translation
  // then all follow it.
  TriMessage.Langue = static_cast<int>(OneOf(ini.ReadInteger("Pakvue", "langage", 1), 1, 3, 1));
  RB_FR->setChecked(TriMessage.Langue == 1);
  RB_ES->setChecked(TriMessage.Langue == 2);
  RB_EN->setChecked(TriMessage.Langue == 3);
  dir_pvexe = ini.ReadString("Pakvue", "dir_pvexe", "povray");
  dir_pv = ini.ReadString("Pakvue", "dir_pv", "/usr/bin/");
  dir_inc = ini.ReadString("Pakvue", "dir_inc", p3d);
  dir_dat = ini.ReadString("Pakvue", "dir_dat", p3d);
  dir_vignette = ini.ReadString("Pakvue", "dir_vignette", p3d);
  EditFilePack->setText(ToQ(ini.ReadString("Pakvue", "pack", "cd3d_packperso.dat")));
  CBBCherche->setEditText(ToQ(ini.ReadString("Pakvue", "recherche", "")));
  Dir_FsPOV = ini.ReadString("Pakvue", "Dir_FsPOV", p3d);
  // A size that is no number at all (a word, an empty value) is the usual one, not the
  // smallest; a number beyond the range is brought within it.
  const std::string sizeText = ini.ReadString("Pakvue", "tailleLB", "8");
  // The value is a number only if its first digit is preceded by at most one sign character after
  // leading blanks. " 12" reads 12, and "-5" reads -5 and is clamped to 1. "+-5", "abc" and ""
  // read as 8. "200" is clamped to 72.
  const size_t digit = sizeText.find_first_not_of(" \t+-");
  const bool isNumber = digit != std::string::npos && digit <= sizeText.find_first_not_of(" \t") + 1 &&
                        std::isdigit(static_cast<unsigned char>(sizeText[digit]));
  const long long fontSize = isNumber ? ini.ReadInteger("Pakvue", "tailleLB", 8) : 8;
  SetListFontSize(static_cast<int>(std::clamp<long long>(fontSize, kListFontMin, kListFontMax)));
  OldFile = ini.ReadString("Pakvue", "OldFile", "");
  // A mode other than the two is Circadel's: a window in neither mode has no mode button
  // checked and the commands of both disabled.
  Soft = static_cast<uint8_t>(OneOf(ini.ReadInteger("Pakvue", "Soft", 0), 0, 1, 0));
  ReadSearchHistory(ini);
  RefreshControls();
}

// clear() also empties the edit text, so the typed search is saved first and put back. Empty
// entries are skipped, so the list may hold fewer than ten.
void TChild::ReadSearchHistory(const platform::ProfileEdit& ini) {
  const QString text = CBBCherche->currentText();
  CBBCherche->clear();
  for (int i = 1; i <= 10; ++i) {
    History[i] = ini.ReadString("Historique", platform::IntToText(i), "");
    if (!History[i].empty()) CBBCherche->addItem(ToQ(History[i]));
  }
  CBBCherche->setEditText(text);
}

// OldFile takes the current pack file so the next start reopens it. A key that fails to write is
// recorded in refused, and the rest are still written.
void TChild::WriteSettings(platform::ProfileEdit& ini, std::vector<std::string>& refused) {
  OldFile = PackFileName;
  const std::pair<const char*, std::string> keys[] = {
      {"dir_pvexe", dir_pvexe},
      {"dir_pv", dir_pv},
      {"dir_inc", dir_inc},
      {"dir_dat", dir_dat},
      {"dir_vignette", dir_vignette},
      {"pack", platform::FromQ(EditFilePack->text())},
      {"recherche", platform::FromQ(CBBCherche->currentText())},
      {"Dir_FsPOV", Dir_FsPOV},
      {"langage", platform::IntToText(TriMessage.Langue)},
      {"tailleLB", platform::IntToText(ListFontSize())},
      {"OldFile", OldFile},
      {"Soft", platform::IntToText(Soft)},
  };
  // The one error string is reused: each failed write pushes its own message.
  std::string error;
  for (const auto& [key, value] : keys)
    if (!ini.WriteString("Pakvue", key, value, &error)) refused.push_back(error);
  WriteSearchHistory(ini, refused);
}

void TChild::WriteSearchHistory(platform::ProfileEdit& ini, std::vector<std::string>& refused) {
  std::string error;
  for (int i = 1; i <= 10; ++i)
    if (!ini.WriteString("Historique", platform::IntToText(i), History[i], &error)) refused.push_back(error);
}

// The pack file's path is the key in section OldLine; -1 means no saved line.
int TChild::ReadLastLine(const std::string& path) const {
  // An index no list line can have is no line (not one that the int would wrap to).
  return static_cast<int>(OneOf(platform::ProfileFile(IniFileName).ReadInteger("OldLine", path, -1), -1,
                                std::numeric_limits<int>::max(), -1));
}

// Nothing is written without a selected line or a path, or when ProfileEntryWritable refuses the
// entry.
void TChild::WriteLastLine(platform::ProfileEdit& ini, const std::string& path) {
  const int index = SelectedIndex();
  if (index < 0 || path.empty() || !platform::ProfileEntryWritable("OldLine", path, "")) return;
  ini.WriteInteger("OldLine", path, index);
}

// Writes the selected line for path and saves the file at once; a failure shows the warning.
void TChild::WriteLastLine(const std::string& path) {
  platform::ProfileEdit ini(IniFileName);
  WriteLastLine(ini, path);
  SaveSettingsFile(ini, {});
}

namespace {

// What the warning says of a settings file not saved, and why.
std::string NotSavedText(const std::string& file, const std::vector<std::string>& reasons) {
  // "\r" separates the lines: the file, a blank line, the heading, then one reason per line.
  std::string text = file + "\r\r" +
                     Tri("Ces réglages ne sont pas enregistrés", "Esta configuración no está guardada",
                         "These settings are not saved") +
                     ":";
  for (const std::string& reason : reasons) text += "\r" + reason;
  return text;
}

}  // namespace

// Everything that failed, in either settings file, goes into one warning. It returns false exactly
// when that warning is shown.
bool TChild::SaveSettings() {
  platform::ProfileEdit ini(IniFileName);
  std::vector<std::string> refused;
  WriteSettings(ini, refused);
  WriteLastLine(ini, PackFileName);
  std::string error;
  if (!ini.Save(&error)) refused.push_back(error);
  std::string text = refused.empty() ? std::string() : NotSavedText(IniFileName, refused);
  // The search window's state is kept with them, and told in the same warning.
  if (Dlg135 && !Dlg135->SaveState(error))
    text += (text.empty() ? "" : "\r\r") + NotSavedText(SuiteIniName(4), {error});
  if (text.empty()) return true;
  platform::Messages().Show(platform::MessageKind::Warning, "Pakvue", text);
  return false;
}

// Works on a copy so the caller's list is left as given.
bool TChild::SaveSettingsFile(platform::ProfileEdit& ini, const std::vector<std::string>& refused) {
  std::vector<std::string> reasons = refused;
  std::string error;
  if (!ini.Save(&error)) reasons.push_back(error);
  if (reasons.empty()) return true;
  platform::Messages().Show(platform::MessageKind::Warning, "Pakvue", NotSavedText(IniFileName, reasons));
  return false;
}

// A saved index beyond the list's lines is ignored and leaves the selection as it is.
void TChild::SelectLastLine() {
  const int index = ReadLastLine(PackFileName);
  if (index >= 0 && index < lines_->Count()) SelectIndex(index);
}

// The first selected row, or -1 when nothing is selected.
int TChild::SelectedIndex() const {
  const QModelIndexList selected = LB->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

// selecting_ makes the currentChanged handler skip LBClick while code, rather than the user, moves
// the selection. An index out of range clears the selection.
void TChild::SelectIndex(int index) {
  selecting_ = true;
  if (index < 0 || index >= lines_->Count()) {
    LB->selectionModel()->clear();
  } else {
    const QModelIndex mi = lines_->index(index);
    LB->selectionModel()->setCurrentIndex(mi, QItemSelectionModel::ClearAndSelect);
    LB->scrollTo(mi);
  }
  selecting_ = false;
}

// Only reacts to the events; each one still goes on to the base filter, so none is consumed.
bool TChild::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image3D && event->type() == QEvent::MouseButtonRelease) Button24Click();
  if (watched == Image3D && event->type() == QEvent::Resize) FitThumbnail();
  if (watched == Edit_pack && event->type() == QEvent::MouseButtonRelease) Edit_packChange();
  if (watched == Edit_pack && event->type() == QEvent::KeyRelease) Edit_packKeyUp();
  if (watched == LB->viewport() && event->type() == QEvent::Resize)
    KeepSelectedLineInView(static_cast<QResizeEvent*>(event)->oldSize());
  return QWidget::eventFilter(watched, event);
}

// The selected line is kept in view only if it was visible at the old size. The zero-delay timer
// scrolls once the new size applies, and only if the selection has not moved meanwhile.
void TChild::KeepSelectedLineInView(const QSize& oldSize) {
  const int index = SelectedIndex();
  if (index < 0 || !oldSize.isValid()) return;
  if (!LB->visualRect(lines_->index(index)).intersects(QRect(QPoint(0, 0), oldSize))) return;  // looked elsewhere
  // The view takes its new size once this event is handled: scroll then.
  QTimer::singleShot(0, LB, [this, index] {
    if (SelectedIndex() == index) LB->scrollTo(lines_->index(index));
  });
}

// One table pairs buttons with slots. Button8, Button3, BtnA1 and Button6 share BtnA1Click, and
// BtnV1 and BtnV2 share BtnV1Click.
void TChild::ConnectHandlers() {
  struct Click { QAbstractButton* button; void (TChild::*slot)(); };
  const Click clicks[] = {
      {Button1, &TChild::Button1Click},     {Button14, &TChild::Button14Click},
      {Button2, &TChild::Button2Click},     {Button20, &TChild::Button20Click},
      {Button9, &TChild::Button9Click},     {Button17, &TChild::Button17Click},
      {BtnL1, &TChild::BtnL1Click},         {BtnL2, &TChild::BtnL2Click},
      {BtnL3, &TChild::BtnL3Click},         {BitBtn3, &TChild::BitBtn3Click},
      {BitBtn4, &TChild::BitBtn4Click},     {BtnSauver, &TChild::BtnSauverClick},
      {SBCherche, &TChild::SBChercheClick},
      {SBSuivant, &TChild::SBSuivantClick}, {SBClear, &TChild::SBClearClick},
      {SBListe, &TChild::SBListeClick},     {SBEdit, &TChild::SBEditClick},
      {Button10, &TChild::Button10Click},   {Button11, &TChild::Button11Click},
      {Button12, &TChild::Button12Click},   {Button16, &TChild::Button16Click},
      {Button27, &TChild::Button27Click},   {Button8, &TChild::BtnA1Click},
      {Button3, &TChild::BtnA1Click},       {BtnA1, &TChild::BtnA1Click},
      {Button6, &TChild::BtnA1Click},       {Button13, &TChild::Button13Click},
      {Button21, &TChild::Button21Click},   {Button22, &TChild::Button22Click},
      {Button23, &TChild::Button23Click},   {Button24, &TChild::Button24Click},
      {Button25, &TChild::Button25Click},   {BtnV3, &TChild::BtnV3Click},
      {BtnCopier1, &TChild::BtnCopier1Click}, {BtnColler1, &TChild::BtnColler1Click},
      {BtnCopier2, &TChild::BtnCopier2Click}, {BtnColler2, &TChild::BtnColler2Click},
      {BtnClear2, &TChild::BtnClear2Click}, {BtnCopier3, &TChild::BtnCopier3Click},
      {BtnColler3, &TChild::BtnColler3Click}, {BtnClear3, &TChild::BtnClear3Click},
      {BtnPov1, &TChild::BtnPov1Click},     {BtnPov2, &TChild::BtnPov2_Click},
      {BtnPov3, &TChild::BtnPov3Click},
      {BtnV1, &TChild::BtnV1Click},       {BtnV2, &TChild::BtnV1Click},
  };
  for (const auto& c : clicks) connect(c.button, &QAbstractButton::clicked, this, c.slot);
  connect(LB, &QListView::clicked, this, &TChild::LBClick);
  connect(LB, &QListView::doubleClicked, this, &TChild::LBDblClick);
  // Catches selection moves made with the keyboard, which send no clicked signal.
  connect(LB->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    if (!selecting_) LBClick();
  });
  connect(Edit_pack, &QLineEdit::textChanged, this, &TChild::Edit_packChange);
  // Enter in the search box searches.
  CBBCherche->setInsertPolicy(QComboBox::NoInsert);
  connect(CBBCherche->lineEdit(), &QLineEdit::returnPressed, this, &TChild::SBChercheClick);
  Edit_pack->installEventFilter(this);  // a click in it and a key release show the field
  Image3D->installEventFilter(this);
  LB->viewport()->installEventFilter(this);
}

int TChild::ListFontSize() const { return LB->font().pointSize(); }

void TChild::SetListFontSize(int points) {
  // At 72 the enlarge button leaves 72; at 1 the reduce button leaves 1.
  points = std::clamp(points, kListFontMin, kListFontMax);
  QFont f = LB->font();
  f.setPointSize(points);
  LB->setFont(f);
}

// ---------------------------------------------------------------- status and caption

void TChild::ShowStatus(int kind, const std::string& text) {
  // Kinds 0 to 2 are remembered in statusText_. Any other kind returns before the text or palette
  // change.
  if (kind >= 0 && kind <= 2) statusText_ = text;
  QPalette pal = PInfo->palette();
  switch (kind) {
    case 0:
      pal.setColor(QPalette::Window, QColor(0, 128, 0));
      pal.setColor(QPalette::WindowText, Qt::white);
      PInfo->setText(ToQ(Tri("Succès", "Satisfactoriamente", "Success") + ": " + text));
      break;
    case 1:
      pal.setColor(QPalette::Window, QColor(255, 0, 0));
      pal.setColor(QPalette::WindowText, Qt::white);
      PInfo->setText(ToQ(Tri("Echec", "Fallado", "Failed") + ": " + text));
      break;
    case 2:
      // Kind 2 takes the window's own palette, dropping a previous green or red.
      pal = palette();
      PInfo->setText(ToQ(text));
      break;
    default: return;
  }
  PInfo->setPalette(pal);
}

void TChild::ClearStatus() {
  PInfo->setText({});
  // The window's own colours, set role by role: a palette with no role of its own would leave
  // the last status's green or red behind the empty text on some platforms.
  QPalette pal = PInfo->palette();
  pal.setColor(QPalette::Window, palette().color(QPalette::Window));
  pal.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
  PInfo->setPalette(pal);
}

void TChild::SetFileCaption() {
  // With no translation form the language comes from TriMessage. Language 2 picks the Spanish
  // title, 3 the English one, and any other value the French one.
  const int lang = FTrad ? FTrad->ActiveLanguage() : TriMessage.Langue;
  const std::string title = lang == 2   ? "Pakvue - Analiza y visualiza modelos EAGLE3D & circadel"
                            : lang == 3 ? "Pakvue - Pack file management"
                                        : "Pakvue - Analyse et visualisation des modèles 3D";
  // A file is named only while the list holds its lines: after a refused open the list holds
  // only the reason, and no file is open.
  const bool named = !PackFileName.empty() && ListHoldsFile();
  setWindowTitle(ToQ(named ? title + " [ " + PackFileName + " ]" : title));
}

// ---------------------------------------------------------------- enabled states and layout

void TChild::RefreshControls() {
  // Puts the folder variables into their labels and derives the enabled states from the view
  // buttons, PackLoaded, the footprint folder and Soft. Called after any of these changes.
  EditPovExe->setText(ToQ(dir_pvexe));
  Lab_DirPVengine->setText(ToQ(dir_pv));
  Lab_DirINC->setText(ToQ(dir_inc));
  Lab_DirDAT->setText(ToQ(dir_dat));
  Lab_DirVignette->setText(ToQ(dir_vignette));
  Lab_DirPOV->setText(ToQ(Dir_FsPOV));
  CBQuadV->setEnabled(RBVue5->isChecked() || RBVue6->isChecked());
  CBCoupe->setEnabled(RBVue3->isChecked());
  for (auto* b : {BtnPov1, BtnPov2, BtnPov3}) b->setEnabled(PackLoaded);
  const bool footprints = PackLoaded && FootprintFolderExists();
  BtnV1->setEnabled(footprints);
  BtnV2->setEnabled(footprints && Soft == 0);  // "Voir boîtier" is a Circadel command
  BtnV3->setEnabled(footprints);
  Edit_Valeur->setEnabled(CB_Valeur->isChecked());
}

void TChild::ApplySoftwareMode() {
  // Soft 0 enables the Circadel-only buttons; EagleMode holds exactly when Soft is 1.
  for (auto* b : {Button1, Button14, Button16}) b->setEnabled(Soft == 0);
  EagleMode = Soft == 1;
  RefreshControls();
  if (LabNBBoitier) UpdatePackageCount();  // the count shows in Eagle mode only
}

void TChild::Relayout() {
  // The page control's width is capped at 1.5 times its height, or the room left in the window if
  // smaller, but never below its minimum size hint. Example: height 400 gives 600; a window 900
  // wide with the control at x 200 leaves 695, so the cap is 600.
  const double byHeight = DrawnPageControl1->height() * 1.5;
  const int byWidth = width() - DrawnPageControl1->x() - 5;
  const int w = platform::RoundHalfEven(std::min<double>(byWidth, byHeight));
  if (w > 0) DrawnPageControl1->setMaximumWidth(std::max(w, DrawnPageControl1->minimumSizeHint().width()));
}

// Example: row index 4 of 12 lines shows "5 / 12" and "5", and no selection shows ".. / 12".
void TChild::UpdateLineCounter() {
  const int count = lines_->Count();
  const int index = SelectedIndex();
  if (count == 0) {
    LabIndex->clear();
    LabLigne->clear();
  } else if (index >= 0) {
    LabIndex->setText(ToQ(platform::IntToText(index + 1) + " / " + platform::IntToText(count)));
    LabLigne->setText(ToQ(platform::IntToText(index + 1)));
  } else {
    LabIndex->setText(ToQ(".. / " + platform::IntToText(count)));
    LabLigne->clear();
  }
}

// ---------------------------------------------------------------- handlers

void TChild::RBWTClick() {
  const bool wasEagle = EagleMode;
  // Only a real mode change asks for confirmation; clicking the button already checked does not.
  // On refusal the previous mode's button is checked again.
  if (RBEA->isChecked() != wasEagle && !ConfirmLeave(Leave::ModeSwitch)) {
    (wasEagle ? RBEA : RBWT)->setChecked(true);
    return;
  }
  Soft = RBWT->isChecked() ? 0 : 1;
  ApplySoftwareMode();
  // The package box takes the new mode's form of the line being edited (its names one by
  // one in Eagle mode), so that the package list and the count start from the real names.
  if (EagleMode != wasEagle && !listHoldsMessage_) ShowPackageField(EditPackText());
}

void TChild::RB_FRClick() {
  // The translation form switches the form's texts; the line counter and the field caption are
  // rebuilt here because their texts come from code.
  if (FTrad) FTrad->SwitchLanguage();
  UpdateLineCounter();
  // The field caption under the line is built in code: it follows the language too.
  if (!LabChamp->text().isEmpty()) ShowFieldCaption();
  ShowUnsavedNotice();
}

void TChild::RBVue1aClick() { RefreshControls(); }

void TChild::ChooseFolder(std::string& folder) {
  // RefreshControls shows the chosen folder in its label.
  folder = SelectFolder(this, folder);
  RefreshControls();
}

void TChild::AdviseWhenFoldersDiffer() {
  // The comparison is exact, with case, so folders differing only in case also give the advice.
  if (dir_inc != Dir_FsPOV) ShowPovrayIniAdvice();  // paths keep their case
}

void TChild::Button4Click() { ChooseFolder(dir_pv); }

void TChild::Button5Click() {
  ChooseFolder(dir_inc);
  AdviseWhenFoldersDiffer();
}

void TChild::Button15Click() { ChooseFolder(dir_dat); }
void TChild::Button26Click() { ChooseFolder(dir_vignette); }

void TChild::Button28Click() {
  ChooseFolder(Dir_FsPOV);
  AdviseWhenFoldersDiffer();
}

// Each step is one point, kept within 1 to 72 by SetListFontSize.
void TChild::Button18Click() { SetListFontSize(ListFontSize() + 1); }
void TChild::Button19Click() { SetListFontSize(ListFontSize() - 1); }
