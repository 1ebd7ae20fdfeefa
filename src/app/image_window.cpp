/*
 * Builds a fixed-size dialog that shows a model picture in a scroll area, above two wrapping
 * information lines and a close button. On every show it centres itself, unless the show is
 * spontaneous, and then runs FormShow. FormShow fills the first line from InfoText, turns
 * ImageName into an existing picture's path and loads it. ImageName is rewritten there, so after
 * the dialog closes a caller reads either the resolved name or the fallback name.
 */
#include "app/image_window.h"

#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/model_picture.h"
#include "common/help_router.h"
#include "common/text_and_numbers.h"
#include "engine/trilingual_messages.h"
#include "platform/gui/screen_centre.h"
#include "platform/qtext.h"

using platform::ToQ;

TDlg100::TDlg100(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Dlg100"));
  setWindowTitle(ToQ("Image 3D"));
  auto* v = new QVBoxLayout(this);
  Image = new QLabel;
  Image->setObjectName(QStringLiteral("Image"));
  Image->setAlignment(Qt::AlignCenter);
  auto* scroll = new QScrollArea;
  scroll->setWidget(Image);
  scroll->setWidgetResizable(true);
  v->addWidget(scroll, 1);
  // The information lines name folders and files of any length: they wrap (at the path's
  // separators too) within the window's width.
  Label1 = new QLabel;
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  Label2 = new QLabel;
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setWordWrap(true);
  v->addWidget(Label1);
  v->addWidget(Label2);
  BitBtn1 = new QPushButton(ToQ("Fermer"));
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  v->addWidget(BitBtn1, 0, Qt::AlignRight);
  // F1: the help file's page of the image window (context id 100, "Dlg_Image3D").
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, [] { ApplicationHelp(1, 100); });
  // A fixed border: the client area keeps this size, which the user cannot change.
  setFixedSize(792, 560);
}

void TDlg100::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only a show asked for by code recentres the window. A spontaneous show from the window system,
  // such as a restore, leaves the window where it is.
  if (!event->spontaneous()) platform::CentreOnScreen(this, parentWidget());
  FormShow();
}

void TDlg100::FormShow() {
  Label1->setText(ToQ(InfoText));
  const std::string base = RemoveFileExt(ImageName);
  // With an empty PictureFolder the search always runs. Otherwise it runs only when
  // ModelPictureInFolder accepts the base for that folder; when it does not, the not-found branch
  // follows.
  const bool searched = PictureFolder.empty() || ModelPictureInFolder(PictureFolder, base);
  const std::string found = searched ? FindModelPicture(base) : std::string();
  if (found.empty()) {
    // Not found: the name falls back to the base with the entry at index 3 of
    // kModelPictureExtensions, and Label2 turns bold red and lists the names tried.
    ImageName = base + kModelPictureExtensions[3];
    QFont f = Label2->font();
    f.setBold(true);
    Label2->setFont(f);
    Label2->setStyleSheet(QStringLiteral("color: red"));
    Label2->setText(ToQ(Tri("Non trouvé", "No encontrado", "Not found") + ": " + ModelPictureNamesTried(base)));
    Image->clear();
    return;
  }
  ImageName = found;
  Label2->setText(ToQ(Tri("Image", "Imagen ", "Image") + ": " + ImageName));
  QImage picture;
  std::string error;
  // A picture that is found but fails to load clears the image and replaces the name line with the
  // loader's error, in red.
  if (LoadModelPicture(ImageName, picture, error)) {
    Image->setPixmap(QPixmap::fromImage(picture));
  } else {
    Image->clear();
    Label2->setStyleSheet(QStringLiteral("color: red"));
    Label2->setText(ToQ(error));
  }
}
