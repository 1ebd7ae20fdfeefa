/*
 * Registers the standard formats, then gives the picture-open dialog a reader that calls
 * LoadPicture and drops the refusal reason, keeping only success or failure.
 */
#include "app/program_picture_readers.h"

#include "imaging/picture_loader.h"
#include "localisation/gui/translated_dialogs.h"
#include "platform/qtext.h"

void InstallProgramPictureReaders() {
  RegisterStandardPictureFormats();
  SetPictureDialogReader([](const QString& path, QImage& picture) {
    PictureRefusal refusal;
    return LoadPicture(platform::FromQ(path), picture, refusal);
  });
}
