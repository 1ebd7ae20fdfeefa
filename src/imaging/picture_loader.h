#pragma once
// The picture loader: a picture file whose extension a reader is registered for (compared
// without case) is decoded by the reader registered for the format its first bytes show,
// whatever its name says: a JPEG named ".png" goes to the JPEG reader, and content of no
// format a reader takes is refused. A reader registered later for a format replaces the
// earlier one, so a better PNG reader can take over from the standard one.
//
// Standard readers: "bmp" through Qt's image reader once its headers and data are checked
// (bmp_layout.h), but for 16-bit and bit-field pixels, stretched over 0-255 on their own
// (bmp_masked_pixels.h), "gif" through Qt's once its blocks are checked (gif_blocks.h),
// "jpg"/"jpeg" through libjpeg once its scans are checked (jpeg_scans.h), "png" through
// libpng once its chunks are checked (png_chunks.h): the last three refuse a picture whose
// data cannot fill the size it declares before they take its memory, and all four refuse a
// file cut short.
// Each refuses a file larger than kMaxPictureFileBytes before it reads it.
// A missing, unreadable or undecodable file gives false and the refusal, which names the file.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QIODevice>
#include <cstddef>
#include <functional>
#include <string>

#include "imaging/picture_refusal.h"

// A reader decodes a file or says why it refuses it (the loader names the file).
using PictureReader = std::function<bool(const std::string& path, QImage& image, PictureRefusal& refusal)>;

void RegisterPictureFormat(const std::string& extension, PictureReader reader);
bool HasPictureFormat(const std::string& extension);
void RegisterStandardPictureFormats();
bool LoadPicture(const std::string& path, QImage& image, PictureRefusal& refusal);
// The same, the refusal in words in `language`.
bool LoadPicture(const std::string& path, QImage& image, std::string& error,
                 PictureLanguage language = PictureLanguage::French);

// The largest picture any reader decodes, in pixels (width x height): a 4K render passes, a
// header that declares a huge size is refused before any pixel memory is taken.
constexpr long long kMaxPicturePixels = 40'000'000;
// True when a picture of width x height may be decoded; otherwise false and the refusal,
// which names the size.
bool PictureSizeAllowed(long long width, long long height, PictureRefusal& refusal);

// The largest picture file read whole into memory: far above any picture of the largest size.
constexpr long long kMaxPictureFileBytes = 256ll << 20;
// Reads a whole picture file; a larger file than kMaxPictureFileBytes is refused unread.
bool ReadPictureFile(const std::string& path, QByteArray& bytes, PictureRefusal& refusal);
// Opens a picture file for reading; a larger file than kMaxPictureFileBytes is refused unread.
bool OpenPictureFile(const std::string& path, QFile& file, PictureRefusal& refusal);
// The format that a file's first bytes show: "png", "jpg", "gif", "bmp", "tiff" (which no
// reader takes), or "" for none of them.
std::string PictureFormatOfContent(const char* data, size_t size);

// Decodes the BMP file a random-access device holds from its position on, read as Qt's reader
// needs it; a picture over the loader's limit, or whose file ends inside its headers or its
// pixel data, is refused before Qt's reader takes its memory.
bool DecodeBmp(QIODevice& device, QImage& image, PictureRefusal& refusal);
bool ReadBmpFile(const std::string& path, QImage& image, PictureRefusal& refusal);
bool ReadGifFile(const std::string& path, QImage& image, PictureRefusal& refusal);
bool ReadJpegFile(const std::string& path, QImage& image, PictureRefusal& refusal);
bool ReadPngFile(const std::string& path, QImage& image, PictureRefusal& refusal);
