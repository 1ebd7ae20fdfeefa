/*
 * Finds, names and loads a model's picture. FindModelPicture tries `base` with each extension in
 * kModelPictureExtensions order, first as written, then against the folder's listing without
 * regard to case. ModelPictureNamesTried lists those same names for a message, and
 * LoadModelPicture passes the message language on to LoadPicture.
 */
#include "app/model_picture.h"

#include <QDir>
#include <QImage>
#include <QStringList>

#include "engine/scene_file.h"
#include "engine/trilingual_messages.h"
#include "imaging/picture_loader.h"
#include "platform/paths.h"
#include "platform/qtext.h"

using platform::FromQ;
using platform::ToQ;

bool ModelPictureInFolder(const std::string& folder, const std::string& base) {
  // The size test requires at least one character after the folder prefix, and SceneNameAllowed
  // judges only that remainder.
  return base.size() > folder.size() && base.compare(0, folder.size(), folder) == 0 &&
         SceneNameAllowed(base.substr(folder.size()));
}

std::string FindModelPicture(const std::string& base) {
  for (const char* ext : kModelPictureExtensions)
    if (platform::FileExists(base + ext)) return base + ext;
  // When no exact name exists, hidden files are listed too, so "RES.PNG" is found for base
  // ".../RES" with ".png".
  const QDir folder(ToQ(platform::FolderOf(base)));
  const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
  const QString wanted = ToQ(platform::FileNameOf(base));
  for (const char* ext : kModelPictureExtensions) {
    const QString name = wanted + QLatin1String(ext);
    for (const QString& entry : names)
      if (entry.compare(name, Qt::CaseInsensitive) == 0) return platform::FolderOf(base) + FromQ(entry);
  }
  return {};
}

std::string ModelPictureNamesTried(const std::string& base) {
  std::string extensions;
  for (const char* ext : kModelPictureExtensions) extensions += (extensions.empty() ? "" : ", ") + std::string(ext);
  return base + " (" + extensions + ")";
}

bool LoadModelPicture(const std::string& path, QImage& picture, std::string& error) {
  return LoadPicture(path, picture, error, static_cast<PictureLanguage>(TriMessage.Langue));
}
