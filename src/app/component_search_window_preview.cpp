// The component search window's preview area: one footprint fitted over a 2.54 mm grid, or
// every footprint of the list in square cells; the cell under the pointer and its entry.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

#include "app/component_search_window.h"
#include "common/controls/number_entry.h"
#include "common/controls/paint_scroll_box.h"
#include "common/text_and_numbers.h"
#include "footprint/canvas.h"
#include "footprint/component_drawing.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"

using platform::FromQ;
using platform::ToQ;

namespace {

// Colours hold red in the low byte and blue in the high one, as kRed shows.
constexpr int32_t kSilver = 0xC0C0C0, kGrey = 0x808080, kRed = 0x0000FF, kBlack = 0x000000;

// Lower-cases each byte by the Windows-1252 rules, so paths compare without regard to case.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(platform::Cp1252Lower(static_cast<unsigned char>(c)));
  return text;
}

// The drawing settings every preview starts from (the scale and origin set afterwards).
void ResetDrawSettings() {
  // The current scale and origin are saved before the reset and put back after it, so a caller's
  // values survive.
  const TDrawSettings defaults;
  const double scale = DrawSettings.Scale;
  const int32_t x = DrawSettings.OriginX, y = DrawSettings.OriginY;
  DrawSettings = defaults;
  DrawSettings.Flag1 = 0;
  DrawSettings.Flag2 = 0;
  DrawSettings.Byte3 = 2;
  DrawSettings.LineWidthFactor = 1.0;
  DrawSettings.Int1 = DrawSettings.Int2 = DrawSettings.Int3 = 1;
  DrawSettings.DottedLineBrushColor = kSilver;
  DrawSettings.Flag5 = 0;
  DrawSettings.DefaultColor = 0xFF00FF;
  DrawSettings.Scale = scale;
  DrawSettings.OriginX = x;
  DrawSettings.OriginY = y;
}

}  // namespace

namespace preview_cells {

// Integer width of a square cell: a 700-pixel area with 5 columns gives 140; no columns or a
// negative width gives 0, which callers treat as nothing to draw.
int CellSize(int areaWidth, int columns) { return columns < 1 || areaWidth < 0 ? 0 : areaWidth / columns; }

// Maps a viewport point to a cell index, adding the scroll offset to y: cell 140, 5 columns, x
// 300, y 50 and scroll 200 give column 2, row 1, index 7; an index not below count gives -1.
int HitCell(int x, int y, int areaWidth, int columns, int scroll, int count) {
  if (columns < 1 || count <= 0) return -1;
  const int cell = CellSize(areaWidth, columns);
  if (cell <= 0 || x < 0 || y + scroll < 0) return -1;
  // Computed in long long so a large row times the column count cannot overflow int.
  const long long index = static_cast<long long>(x / cell) + static_cast<long long>((y + scroll) / cell) * columns;
  return index < count ? static_cast<int>(index) : -1;
}

// Fits a footprint's bounds in a cell: the smaller axis ratio, capped at a third of the cell, then
// 80 percent of it; cell 140 with bounds 500 by 250 gives 28 and 56, so 28, under 46.7, then 22.4.
// An empty axis counts as 5.0, and the result never drops below 0.001.
double CellScale(const TRect& b, int cell) {
  const long long w = static_cast<long long>(b.Right) - b.Left, h = static_cast<long long>(b.Bottom) - b.Top;
  const double sx = w <= 0 ? 5.0 : cell * 100.0 / static_cast<double>(w);
  const double sy = h <= 0 ? 5.0 : cell * 100.0 / static_cast<double>(h);
  double s = std::min(sx, sy);
  s = std::min(cell / 3.0, s);
  s = 0.8 * s;
  return std::max(0.001, s);
}

int GridStep(double scale) { return platform::RoundHalfEven(2.54 * scale); }

// Converts points to pixels at 96 per inch and negates them; 9 points gives -12.
int PointsToHeight(int points) { return -platform::RoundHalfEven(points * 96.0 / 72.0); }

}  // namespace preview_cells

int TDlg135::ScrollPosition() const { return SBP->verticalScrollBar()->value(); }

// SBP is null until BuildControls has run.
void TDlg135::Repaint() {
  if (SBP) SBP->viewport()->update();
}

void TDlg135::ReadOptions() {
  // GridKind is 0 for points, 2 for dotted lines and 1 otherwise.
  Columns = SN1->ValeurI();
  ShowName = CBNom->isChecked();
  ShowFolder = CBDossier->isChecked();
  ShowNumber = CBNumero->isChecked();
  GridKind = RBG1->isChecked() ? 0 : RBG3->isChecked() ? 2 : 1;
}

// range is the content height; the bar runs to range minus the box height, so 700 in a 300-pixel
// box scrolls 0 to 400, and content no taller than the box gives one position.
void TDlg135::SetScrollRange(int range) {
  QScrollBar* bar = SBP->verticalScrollBar();
  const int height = SBP->height();
  bar->setPageStep(std::max(1, height));
  bar->setSingleStep(20);
  bar->setRange(0, std::max(0, range - height));
}

// The silver fill clears the area first, so with no preview the box is simply blank; settings and
// options are reset before either painter runs.
void TDlg135::PaintPreview(TCanvas& canvas, int width, int height) {
  canvas.Brush = {kSilver, TBrushStyle::Solid};
  canvas.Pen = {kSilver, 1, TPenStyle::Solid};
  canvas.Rectangle(0, 0, width, height);
  if (!Preview) return;
  ResetDrawSettings();
  ReadOptions();
  if (PreviewMode == 0) PaintSingle(canvas, width, height);
  else PaintAll(canvas, width, height);
}

// The selected row of the folder's file list when ListSource is 0, otherwise of the search hit
// list.
int TDlg135::SelectedEntry() const {
  const QListWidget* list = ListSource == 0 ? FLB : LBC;
  return list->currentRow();
}

void TDlg135::PaintSingle(TCanvas& canvas, int width, int height) {
  // An empty footprint gets a red caption centred in the box, one tenth of its height tall.
  if (Preview->IsEmpty()) {
    ShowEntryInfo(SelectedEntry());
    canvas.Font.Name = "Arial";
    canvas.Font.Color = kRed;
    canvas.Font.Style = 1;
    canvas.Font.Escapement = 0;
    canvas.Font.Height = height / 10;
    canvas.TextAlign = kTaCenter | kTaTop;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.TextOut(width / 2, height / 2, "[ Empreinte vide ]");
    return;
  }
  // The footprint is fitted to the whole box with the origin at 0, and the grid is drawn only when
  // its lines lie at least 3 pixels apart.
  const double scale = Preview->FitScale(width, height, false);
  DrawSettings.Scale = scale;
  DrawSettings.OriginX = DrawSettings.OriginY = 0;
  canvas.Pen = {kGrey, 1, TPenStyle::Solid};
  const int step = preview_cells::GridStep(scale);
  if (step >= 3) {
    // Taking the footprint origin modulo 254 aligns the grid with it; each loop draws width/step
    // plus one lines so the far edge is covered.
    const TPoint g{Preview->Origin.x % 254, Preview->Origin.y % 254};
    const int nx = width / step, ny = height / step;
    if (GridKind == 1 || GridKind == 2) {
      canvas.Pen.Style = GridKind == 1 ? TPenStyle::Solid : TPenStyle::Dot;
      for (int i = 0; i <= nx; ++i) {
        const TPoint p = ToScreen({g.x + 254 * i, g.y});
        canvas.MoveTo(p.x, 0);
        canvas.LineTo(p.x, height);
      }
      for (int j = 0; j <= ny; ++j) {
        const TPoint p = ToScreen({g.x, g.y + 254 * j});
        canvas.MoveTo(0, p.y);
        canvas.LineTo(width, p.y);
      }
    } else {
      // The point kind marks one black pixel at each crossing.
      for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j) {
          const TPoint p = ToScreen({g.x + 254 * i, g.y + 254 * j});
          canvas.SetPixel(p.x, p.y, kBlack);
        }
    }
  }
  DrawComponent(canvas, *Preview, true, CBOrigine->isChecked(), 3);
  ShowEntryInfo(SelectedEntry());
  // A single footprint never scrolls.
  SetScrollRange(0);
}

void TDlg135::PaintAll(TCanvas& canvas, int width, int height) {
  // With the folder list as source, PathList is rebuilt from the folder's file names on every
  // paint.
  if (ListSource == 0) {
    PathList.clear();
    for (const std::string& name : FLBFiles) PathList.push_back(FLBDirectory + "/" + name);
  }
  const int count = static_cast<int>(PathList.size());
  const int cell = preview_cells::CellSize(width, Columns);
  if (cell <= 0 || count == 0) {
    SetScrollRange(0);
    return;
  }
  // Only the rows in view are loaded and drawn; the scroll range is that of the last cell
  // whose file exists.
  int last = count - 1;
  while (last >= 0 && !platform::FileExists(PathList[static_cast<size_t>(last)])) --last;
  const int pos = ScrollPosition();
  // Rows in view are those the position and height touch: position 200, cell 140 and height 300
  // give rows 1 to 3, so cells 5 to 19 with 5 columns, cut at the last existing file.
  const int firstRow = std::max(0, pos / cell);
  const int lastRow = (pos + std::max(0, height - 1)) / cell;
  const int begin = std::min(count, firstRow * Columns);
  const int end = std::min(last + 1, (lastRow + 1) * Columns);
  for (int i = begin; i < end; ++i) {
    if (!platform::FileExists(PathList[static_cast<size_t>(i)])) continue;
    PaintCell(canvas, i, cell, pos);
  }
  // The range covers the rows up to the last existing file: index 12 with 5 columns makes 3 rows,
  // 420 pixels for cell 140.
  SetScrollRange(last < 0 ? 0 : (last / Columns + 1) * cell);
}

// Loads the file into the shared Preview, scales it to the cell and draws it at the cell's place
// less the scroll position.
void TDlg135::PaintCell(TCanvas& canvas, int i, int cell, int pos) {
  const std::string& path = PathList[static_cast<size_t>(i)];
  const bool loaded = LoadIntoPreview(path);
  TRect b;
  Preview->GetSideBounds(b);
  const double s = preview_cells::CellScale(b, cell);
  const int x0 = (i % Columns) * cell, y0 = (i / Columns) * cell, x1 = x0 + cell, y1 = y0 + cell;
  // Settings are reset for each cell, as each cell has its own scale and origin.
  ResetDrawSettings();
  DrawSettings.Scale = s;
  DrawSettings.OriginX = x0;
  DrawSettings.OriginY = y0 - pos;
  // Only the right and bottom borders are drawn, so neighbouring cells share one line.
  canvas.Pen = {kGrey, 1, TPenStyle::Solid};
  canvas.MoveTo(x0, y1 - pos);
  canvas.LineTo(x1, y1 - pos);
  canvas.MoveTo(x1, y0 - pos);
  canvas.LineTo(x1, y1 - pos);
  if (!loaded || Preview->IsEmpty()) {
    // An empty footprint, or one that cannot be read: a red cross and a note.
    canvas.Pen = {kRed, 1, TPenStyle::Solid};
    canvas.MoveTo(x0, y0 - pos);
    canvas.LineTo(x1, y1 - pos);
    canvas.MoveTo(x1, y0 - pos);
    canvas.LineTo(x0, y1 - pos);
    canvas.Font.Name = "Arial";
    // For cell 140 the note is 9 points, -12 pixels; adding half that negative height lifts it 6
    // pixels above the centre.
    canvas.Font.Height = preview_cells::PointsToHeight(cell / 15);
    canvas.Font.Color = kRed;
    canvas.Font.Style = 1;
    canvas.Font.Escapement = 0;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.TextAlign = kTaCenter | kTaTop;
    canvas.TextOut(x0 + cell / 2, y0 + cell / 2 + canvas.Font.Height / 2 - pos, loaded ? "[ vide ]" : "[ illisible ]");
  } else {
    // c is the cell size in footprint units, so PlaceInRect fits the footprint in that square.
    const int c = platform::RoundHalfEven(cell * 100.0 / s);
    Preview->PlaceInRect(0, 0, c, c, false, true);
    DrawComponent(canvas, *Preview, true, CBOrigine->isChecked(), 3);
  }
  if (ShowName) {
    const std::string label = CellLabel(i);
    canvas.Font.Name = "Arial";
    canvas.Font.Color = kBlack;
    canvas.Font.Style = 0;
    canvas.Font.Escapement = 0;
    // Names are smaller when the folder is added: cell 140 gives 7 points, or 4 with the folder.
    canvas.Font.Height = preview_cells::PointsToHeight(ShowFolder ? cell / 30 : cell / 20);
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.TextAlign = kTaCenter | kTaTop;
    canvas.TextOut(x0 + cell / 2, y0 - pos + 2, label);
  }
}

// In search mode the name is that of the footprint last loaded into Preview, so this must follow
// the cell's load; number 3, folder "lib" and name "so8" give "3-lib/so8".
std::string TDlg135::CellLabel(int i) const {
  std::string label;
  if (ListSource == 1) label = Preview ? Preview->Ref.FootprintName : std::string();
  else if (i >= 0 && i < FLB->count()) label = FromQ(FLB->item(i)->text());
  if (ShowFolder) label = FromQ(LabDir2->text()) + "/" + label;
  if (ShowNumber) label = platform::IntToText(i + 1) + "-" + label;
  return VisibleControlChars(label);
}

int TDlg135::HitCellIndex(int x, int y) const {
  // Uses SBP's width, as the painter does, so hits match the drawn cells.
  return preview_cells::HitCell(x, y, SBP->width(), Columns, ScrollPosition(), static_cast<int>(PathList.size()));
}

// In single mode the hovered entry is the selected row; in the all mode it is the cell under the
// pointer, whose entry is shown at once.
void TDlg135::SBPMouseMove(int x, int y) {
  CurrentIndex = -1;
  if (PreviewMode == 0) {
    const QListWidget* list = ListSource == 0 ? FLB : LBC;
    const int index = list->currentRow();
    if (index >= 0 && index < list->count()) CurrentIndex = index;
  } else {
    CurrentIndex = HitCellIndex(x, y);
    ShowEntryInfo(CurrentIndex);
  }
}

void TDlg135::ShowEntryInfo(int index) {
  // The title is reset first, so an index outside PathList leaves the plain title.
  setWindowTitle(ToQ("Chercher un composant"));
  const bool inList = index >= 0 && index < static_cast<int>(PathList.size());
  if (ListSource == 0) {
    if (!inList) return;
    setWindowTitle(ShownText(PathList[static_cast<size_t>(index)]));
    LabSym->setText(index < FLB->count() ? FLB->item(index)->text() : QString());
    return;
  }
  if (!inList) {
    LabDir1->clear();
    LabDir2->clear();
    LabSym->clear();
    return;
  }
  std::string path = PathList[static_cast<size_t>(index)];
  setWindowTitle(ShownText(path));
  // Each search folder that starts the path, without regard to case, goes to the first strip and
  // is cut off; the rest is split at a '/' into the subfolder and the file name.
  for (int n = 1; n <= 3; ++n) {
    const std::string caption = SearchFolder(n);
    if (!caption.empty() && Lower(path).rfind(Lower(caption), 0) == 0) {
      LabDir1->setText(ShownText(caption));
      path.erase(0, caption.size());
    }
  }
  std::string before, after;
  SplitAtChar(path, before, after, '/');
  LabDir2->setText(ShownText(before));
  LabSym->setText(ShownText(after));
}
