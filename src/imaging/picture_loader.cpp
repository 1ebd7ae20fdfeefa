#include "imaging/picture_loader.h"

#include <QFile>
#include <QImageReader>
#include <cstring>
#include <map>

#include "imaging/gdiplus_png_picture.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"

namespace {

std::map<std::string, PictureReader>& Formats() {
  static std::map<std::string, PictureReader> formats;
  return formats;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(platform::Cp1252Lower(static_cast<unsigned char>(c)));
  return s;
}

bool ReadWithQt(const std::string& path, QImage& image, std::string& error) {
  // Qt's readers take at most the memory of the largest picture allowed, in 32-bit pixels.
  QImageReader::setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
  QImageReader reader(platform::ToQ(path));
  // The size the header declares, when the format gives it, names the reason; Qt's own
  // allocation limit stops any reader that would take more all the same.
  const QSize size = reader.size();
  if (size.isValid() && !PictureSizeAllowed(size.width(), size.height(), error)) return false;
  QImage read = reader.read();
  if (read.isNull()) {
    error = platform::FromQ(reader.errorString());
    return false;
  }
  image = std::move(read);
  return true;
}

}  // namespace

bool PictureSizeAllowed(long long width, long long height, std::string& error) {
  if (width > 0 && height > 0 && width <= 65535 && height <= 65535 && width * height <= kMaxPicturePixels)
    return true;
  if (width <= 0 || height <= 0) {
    error = "taille d'image invalide: " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return false;
  }
  error = "image trop grande: " + std::to_string(width) + " x " + std::to_string(height) +
          " pixels (" + std::to_string(kMaxPicturePixels) + " pixels au plus)";
  return false;
}

void RegisterPictureFormat(const std::string& extension, PictureReader reader) {
  Formats()[Lower(extension)] = std::move(reader);
}

bool HasPictureFormat(const std::string& extension) { return Formats().count(Lower(extension)) > 0; }

void RegisterStandardPictureFormats() {
  RegisterPictureFormat("bmp", ReadWithQt);
  RegisterPictureFormat("gif", ReadWithQt);
  RegisterPictureFormat("jpg", ReadJpegFile);
  RegisterPictureFormat("jpeg", ReadJpegFile);
  RegisterPictureFormat("png", ReadPngFile);
  // GDI+ takes PNG pictures over from the PNG codec when it is available.
  gdiplus::InitializeGdiPlusUnits();
}

bool ReadPictureFile(const std::string& path, QByteArray& bytes, std::string& error) {
  QFile file(platform::ToQ(path));
  if (!file.open(QIODevice::ReadOnly)) {
    error = "lecture impossible: " + platform::FromQ(file.errorString());
    return false;
  }
  if (file.size() > kMaxPictureFileBytes) {
    error = "fichier d'image trop grand: " + std::to_string(file.size()) + " octets";
    return false;
  }
  bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    error = "lecture impossible: " + platform::FromQ(file.errorString());
    return false;
  }
  return true;
}

std::string PictureFormatOfContent(const char* data, size_t size) {
  const auto starts = [&](const char* magic, size_t n) { return size >= n && std::memcmp(data, magic, n) == 0; };
  if (starts("\x89PNG\r\n\x1a\n", 8)) return "png";
  if (starts("\xFF\xD8\xFF", 3)) return "jpg";
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return "gif";
  if (starts("BM", 2)) return "bmp";
  if (starts("II*\0", 4) || starts("MM\0*", 4)) return "tiff";
  return {};
}

bool LoadPicture(const std::string& path, QImage& image, std::string& error) {
  if (Formats().empty()) RegisterStandardPictureFormats();
  const std::string name = platform::FileNameOf(path);
  const auto dot = name.rfind('.');
  const std::string ext = dot == std::string::npos ? std::string() : Lower(name.substr(dot + 1));
  if (Formats().find(ext) == Formats().end()) {
    error = path + ": format d'image inconnu (." + ext + ")";
    return false;
  }
  if (!platform::FileExists(path)) {
    error = path + ": fichier introuvable";
    return false;
  }
  // The content decides the reader, whatever the name says.
  QFile file(platform::ToQ(path));
  if (!file.open(QIODevice::ReadOnly)) {
    error = path + ": lecture impossible: " + platform::FromQ(file.errorString());
    return false;
  }
  const QByteArray head = file.read(8);
  file.close();
  const std::string format = PictureFormatOfContent(head.constData(), static_cast<size_t>(head.size()));
  if (format == "tiff") {
    error = path + ": image TIFF, format non pris en charge (BMP, GIF, JPEG ou PNG seulement)";
    return false;
  }
  auto it = Formats().find(format);
  if (format.empty() || it == Formats().end()) {
    error = path + ": contenu d'image non reconnu (ni BMP, ni GIF, ni JPEG, ni PNG)";
    return false;
  }
  std::string reason;
  if (!it->second(path, image, reason)) {
    error = path + ": " + reason;
    return false;
  }
  return true;
}
