// The picture-open dialog: the file dialog with a panel that shows the selected picture,
// its size, and a button that opens it whole.
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "localisation/gui/translated_dialogs.h"
#include "localisation/gui/loc_qt_properties.h"
#include "platform/qtext.h"

namespace {

constexpr int kPanelSide = 160;  // the picture panel's square, in pixels

// A function-local static exists from its first use. An empty std::function here means ReadPicture
// falls back to Qt's reader.
TLocPictureReader& ProgramReader() {
  static TLocPictureReader reader;
  return reader;
}

// Qt's reader, for a picture whose header declares at most kMaxPreviewPixels.
bool ReadWithQt(const QString& path, QImage& picture) {
  QImageReader reader(path);
  const QSize size = reader.size();
  // The size comes from the header, before decoding. The product is taken in long long so that,
  // for example, 70000 x 70000 (4.9e9) cannot overflow int. An unknown size or too many pixels
  // refuses the file before read() allocates anything.
  if (!size.isValid() || static_cast<long long>(size.width()) * size.height() > kMaxPreviewPixels) return false;
  picture = reader.read();
  return !picture.isNull();
}

// The picture of a file, through the program's reader when one is set; scaled down to fit
// `fit` when one is given. Null when it is not a picture the reader shows.
QImage ReadPicture(const QString& path, const QSize& fit, QSize* fullSize) {
  // Folders and an empty selection give a null picture at once.
  if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
  QImage picture;
  const bool read = ProgramReader() ? ProgramReader()(path, picture) : ReadWithQt(path, picture);
  if (!read || picture.isNull()) return {};
  // The full size is recorded before scaling, so the label shows the file's own dimensions.
  if (fullSize) *fullSize = picture.size();
  // Only shrinks: a smaller picture keeps its own size, and an invalid `fit`, as the preview
  // passes, skips scaling.
  if (fit.isValid() && (picture.width() > fit.width() || picture.height() > fit.height()))
    picture = picture.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return picture;
}

}  // namespace

// Moving leaves the caller's reader empty. Passing an empty reader makes ReadPicture's test fail,
// so Qt's reader is used again.
void SetPictureDialogReader(TLocPictureReader reader) { ProgramReader() = std::move(reader); }

QString TLocOpenPictureDialog::Text(const char* english) const {
  const QString text = DialogQText(LocLang(), english);
  // Tries the component's translation first, then Qt's translation in this class's context, which
  // gives back the English text when nothing translates it.
  return text.isEmpty() ? QCoreApplication::translate("TLocOpenPictureDialog", english) : text;
}

void TLocOpenPictureDialog::Prepare(QFileDialog& dialog) const {
  // The file labels are translated first. The panel's three texts are then fetched once and
  // captured by value in both lambdas.
  TranslateFileDialog(dialog, LocLang(), TLocFileDialogKind::Open);
  const QString pictureText = Text("Picture:");
  const QString noneText = Text("(None)");
  const QString previewText = Text("Preview");

  // Every widget of the panel has the dialog as its ancestor, so they are all deleted with it.
  auto* panel = new QWidget(&dialog);
  panel->setObjectName(QStringLiteral("PicturePanel"));
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(pictureText, panel);
  label->setObjectName(QStringLiteral("PictureLabel"));
  auto* paint = new QLabel(noneText, panel);
  paint->setObjectName(QStringLiteral("PaintPanel"));
  paint->setFixedSize(kPanelSide, kPanelSide);
  paint->setAlignment(Qt::AlignCenter);
  paint->setFrameShape(QFrame::StyledPanel);
  auto* preview = new QToolButton(panel);
  preview->setObjectName(QStringLiteral("PreviewButton"));
  preview->setIcon(dialog.style()->standardIcon(QStyle::SP_FileDialogContentsView));
  preview->setToolTip(previewText);
  preview->setEnabled(false);
  // The translation component's form lends its font (its character set, its family).
  if (auto* qtForm = LocLang() ? dynamic_cast<TLocQtForm*>(LocLang()->Owner()) : nullptr)
    if (QWidget* form = qtForm->Form())
      for (QLabel* l : {label, paint}) l->setFont(form->font());
  v->addWidget(label);
  v->addWidget(paint);
  v->addWidget(preview, 0, Qt::AlignRight);
  v->addStretch(1);
  // The panel becomes a new last column spanning every row only when the dialog's layout is a
  // QGridLayout. Otherwise it is created but never placed.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);

  // Each change of the current file redraws the panel. The path is kept on the button as its
  // "picture" property, so a click reads the file again at full size. The thumbnail fits 156 x
  // 156, which is 4 pixels under the panel's side.
  QObject::connect(&dialog, &QFileDialog::currentChanged, panel, [=](const QString& path) {
    QSize size;
    const QImage picture = ReadPicture(path, QSize(kPanelSide - 4, kPanelSide - 4), &size);
    if (picture.isNull()) {
      label->setText(pictureText);
      paint->setPixmap(QPixmap());
      paint->setText(noneText);
      preview->setEnabled(false);
      preview->setProperty("picture", QString());
      return;
    }
    label->setText(QStringLiteral("(%1 x %2)").arg(size.width()).arg(size.height()));
    paint->setText(QString());
    paint->setPixmap(QPixmap::fromImage(picture));
    preview->setEnabled(true);
    preview->setProperty("picture", path);
  });
  // The dialog is captured by reference. The connection's context is the panel, a child of the
  // dialog, so the lambda never runs after the dialog is gone.
  QObject::connect(preview, &QToolButton::clicked, panel, [=, &dialog] {
    const QImage picture = ReadPicture(preview->property("picture").toString(), QSize(), nullptr);
    if (picture.isNull()) return;
    // The preview is a child of the file dialog, shown with open() and deleted on close. The
    // picture part is capped at 800 x 600, plus 40 pixels each way, so a 2000 x 300 picture gives
    // an 840 x 340 window.
    auto* form = new QDialog(&dialog);
    form->setObjectName(QStringLiteral("PreviewForm"));
    form->setWindowTitle(previewText);
    form->setAttribute(Qt::WA_DeleteOnClose);
    auto* scroll = new QScrollArea(form);
    auto* shown = new QLabel;
    shown->setPixmap(QPixmap::fromImage(picture));
    scroll->setWidget(shown);
    auto* layout = new QVBoxLayout(form);
    layout->addWidget(scroll);
    form->resize(picture.size().boundedTo(QSize(800, 600)) + QSize(40, 40));
    form->open();
  });
}
