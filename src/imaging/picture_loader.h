#pragma once
// The picture loader: a picture file is decoded by the reader registered for its extension
// (compared without case). A reader registered later for an extension replaces the earlier
// one, so a better PNG reader can take over from the standard one.
//
// Standard readers: "bmp" and "gif" through Qt's image readers, "jpg"/"jpeg" through libjpeg,
// "png" through libpng. A missing, unreadable or undecodable file gives false and a reason.
#include <QImage>
#include <functional>
#include <string>

using PictureReader = std::function<bool(const std::string& path, QImage& image, std::string& error)>;

void RegisterPictureFormat(const std::string& extension, PictureReader reader);
bool HasPictureFormat(const std::string& extension);
void RegisterStandardPictureFormats();
bool LoadPicture(const std::string& path, QImage& image, std::string& error);

// The largest picture any reader decodes, in pixels (width x height): a 4K render passes, a
// header that declares a huge size is refused before any pixel memory is taken.
constexpr long long kMaxPicturePixels = 40'000'000;
// True when a picture of width x height may be decoded; otherwise false and the reason,
// which names the size.
bool PictureSizeAllowed(long long width, long long height, std::string& error);

bool ReadJpegFile(const std::string& path, QImage& image, std::string& error);
bool ReadPngFile(const std::string& path, QImage& image, std::string& error);
