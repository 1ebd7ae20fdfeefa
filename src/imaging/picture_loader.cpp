/*
 * Picks and runs a picture reader for a file, and provides helpers that open and read a file
 * within kMaxPictureFileBytes and bound a picture's size. Readers sit in a map keyed by the
 * lower-cased extension, and the first load fills it with the standard ones if it is still empty.
 * LoadPicture requires a known extension and an existing file, reads the first 8 bytes, and
 * chooses the reader from the content, not the name. Any refusal it returns carries the path.
 */
#include "imaging/picture_loader.h"

#include <QFile>
#include <cstring>
#include <map>

#include "imaging/gdiplus_png_picture.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"

namespace {

std::map<std::string, PictureReader>& Formats() {
  // A function-local static, so the map exists however early the first registration comes.
  static std::map<std::string, PictureReader> formats;
  return formats;
}

// Lower-cases byte by byte, so "JPG" and "jpg" find the same reader.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(platform::Cp1252Lower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool OpenPictureFile(const std::string& path, QFile& file, PictureRefusal& refusal) {
  file.setFileName(platform::ToQ(path));
  if (!file.open(QIODevice::ReadOnly)) {
    refusal = PictureRefusal(PictureRefusalKind::CannotRead).Quoting(platform::FromQ(file.errorString()));
    return false;
  }
  // A file over kMaxPictureFileBytes is refused from its size alone, before a byte is read.
  if (file.size() > kMaxPictureFileBytes) {
    refusal = PictureRefusal(PictureRefusalKind::FileTooLarge, {file.size()});
    return false;
  }
  return true;
}

bool PictureSizeAllowed(long long width, long long height, PictureRefusal& refusal) {
  // Each side is capped at 65535, so width * height stays well inside long long before it meets
  // kMaxPicturePixels. A 0 x 10 picture is InvalidSize, and 70000 x 1 is TooLarge.
  if (width > 0 && height > 0 && width <= 65535 && height <= 65535 && width * height <= kMaxPicturePixels)
    return true;
  if (width <= 0 || height <= 0)
    refusal = PictureRefusal(PictureRefusalKind::InvalidSize, {width, height});
  else
    refusal = PictureRefusal(PictureRefusalKind::TooLarge, {width, height, kMaxPicturePixels});
  return false;
}

void RegisterPictureFormat(const std::string& extension, PictureReader reader) {
  // Registering an extension again replaces its earlier reader.
  Formats()[Lower(extension)] = std::move(reader);
}

bool HasPictureFormat(const std::string& extension) { return Formats().count(Lower(extension)) > 0; }

void RegisterStandardPictureFormats() {
  RegisterPictureFormat("bmp", ReadBmpFile);
  RegisterPictureFormat("gif", ReadGifFile);
  // Content sniffing names JPEG as "jpg", so this is the key LoadPicture's content lookup finds;
  // "jpeg" serves file names only.
  RegisterPictureFormat("jpg", ReadJpegFile);
  RegisterPictureFormat("jpeg", ReadJpegFile);
  RegisterPictureFormat("png", ReadPngFile);
  // GDI+ takes PNG pictures over from the PNG codec when it is available.
  gdiplus::InitializeGdiPlusUnits();
}

bool ReadPictureFile(const std::string& path, QByteArray& bytes, PictureRefusal& refusal) {
  QFile file;
  if (!OpenPictureFile(path, file, refusal)) return false;
  bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    refusal = PictureRefusal(PictureRefusalKind::CannotRead).Quoting(platform::FromQ(file.errorString()));
    return false;
  }
  return true;
}

std::string PictureFormatOfContent(const char* data, size_t size) {
  const auto starts = [&](const char* magic, size_t n) { return size >= n && std::memcmp(data, magic, n) == 0; };
  // The 8-byte PNG signature is the longest tested, which matches the 8 bytes LoadPicture reads.
  // Each test checks the size first, so a short head matches nothing.
  if (starts("\x89PNG\r\n\x1a\n", 8)) return "png";
  if (starts("\xFF\xD8\xFF", 3)) return "jpg";
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return "gif";
  if (starts("BM", 2)) return "bmp";
  // TIFF is recognised only so that LoadPicture can refuse it with its own reason; no reader is
  // registered for it.
  if (starts("II*\0", 4) || starts("MM\0*", 4)) return "tiff";
  return {};
}

bool LoadPicture(const std::string& path, QImage& image, PictureRefusal& refusal) {
  // The standard formats are registered only while the map is empty, so a program that registered
  // its own formats first gets none of them.
  if (Formats().empty()) RegisterStandardPictureFormats();
  // Clears any refusal left from an earlier call.
  refusal = {};
  const std::string name = platform::FileNameOf(path);
  const auto dot = name.rfind('.');
  const std::string ext = dot == std::string::npos ? std::string() : Lower(name.substr(dot + 1));
  if (Formats().find(ext) == Formats().end()) {
    refusal = PictureRefusal(PictureRefusalKind::UnknownExtension).Named(ext).Of(path);
    return false;
  }
  if (!platform::FileExists(path)) {
    refusal = PictureRefusal(PictureRefusalKind::FileNotFound).Of(path);
    return false;
  }
  // The content decides the reader, whatever the name says.
  QFile file(platform::ToQ(path));
  if (!file.open(QIODevice::ReadOnly)) {
    refusal = PictureRefusal(PictureRefusalKind::CannotRead).Quoting(platform::FromQ(file.errorString())).Of(path);
    return false;
  }
  const QByteArray head = file.read(8);
  file.close();
  const std::string format = PictureFormatOfContent(head.constData(), static_cast<size_t>(head.size()));
  if (format == "tiff") {
    refusal = PictureRefusal(PictureRefusalKind::TiffContent).Of(path);
    return false;
  }
  auto it = Formats().find(format);
  if (format.empty() || it == Formats().end()) {
    refusal = PictureRefusal(PictureRefusalKind::UnknownContent).Of(path);
    return false;
  }
  // The reader opens the file again by its path, and its refusal gets the path added, as the
  // earlier refusals have.
  if (!it->second(path, image, refusal)) {
    refusal.file = path;
    return false;
  }
  return true;
}

// Keeps only the refusal's text, in the language asked.
bool LoadPicture(const std::string& path, QImage& image, std::string& error, PictureLanguage language) {
  PictureRefusal refusal;
  if (LoadPicture(path, image, refusal)) return true;
  error = refusal.Text(language);
  return false;
}
