/*
 * Puts a PNG picture class on top of GDI+: TGPPNGImage owns at most one TGPImage, and that image
 * holds a GDI+ handle together with either the encoded bytes it was decoded from or the pixel
 * buffer it was created over. Loading checks the signature and chunks, trims chunks, pads short
 * palettes and passes the bytes to libgdiplus through delegate callbacks that read a thread-local
 * stream; BMP streams are decoded by Qt and rebuilt as a pixel bitmap. Drawing goes through a GDI+
 * graphics on a bitmap over a premultiplied Qt buffer, which QPainter then paints. Every live
 * TGPImage is tracked, so unregistering frees all handles before GDI+ shuts down.
 */
#include "imaging/gdiplus_png_picture.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <set>
#include <zlib.h>

#include "imaging/picture_loader.h"
#include "imaging/png_chunks.h"
#include "imaging/png_key_colour.h"
#include "platform/qtext.h"

namespace gdiplus {

namespace {

// A function-local static, so the set exists before any TGPImage is built; the constructor inserts
// and the destructor erases.
std::set<TGPImage*>& LiveImages() {
  static std::set<TGPImage*> images;
  return images;
}

CLSID gPngEncoder{};
bool gPngRegistered = false;
// True between InitializeGdiPlusUnits and FinalizeGdiPlusUnits; while it is true, a further
// InitializeGdiPlusUnits only registers again.
bool gUnitsStarted = false;

bool IsZero(const CLSID& id) {
  static const CLSID zero{};
  return std::memcmp(&id, &zero, sizeof id) == 0;
}

// The encoded bytes libgdiplus reads or writes through its stream delegates. The delegates
// carry no context, so the one stream in use is held here while a call runs.
struct DelegateStream {
  QByteArray* bytes = nullptr;
  long position = 0;
};
// thread_local, so loads on different threads each see their own stream; only StreamScope sets and
// clears it.
thread_local DelegateStream* gStream = nullptr;

// Copies from the start of the bytes whatever the position, and does not move it: asking 8 of 100
// bytes gives the first 8.
int StreamGetHeader(unsigned char* buffer, int size) {
  const int n = std::max(0, std::min<int>(size, static_cast<int>(gStream->bytes->size())));
  std::memcpy(buffer, gStream->bytes->constData(), static_cast<size_t>(n));
  return n;
}

// Reads from the position, clamped to what is left; a peek leaves the position as it was. With 100
// bytes, position 96 and size 8, 4 bytes are copied and the position becomes 100.
int StreamGetBytes(unsigned char* buffer, int size, BOOL peek) {
  const long left = static_cast<long>(gStream->bytes->size()) - gStream->position;
  const int n = static_cast<int>(std::max(0L, std::min<long>(size, left)));
  std::memcpy(buffer, gStream->bytes->constData() + gStream->position, static_cast<size_t>(n));
  if (!peek) gStream->position += n;
  return n;
}

// Writes at the position and grows the array only when the write passes its end, so writing after
// a seek back overwrites in place: 10 bytes, position 8, size 4 gives 12 bytes and position 12.
int StreamPutBytes(unsigned char* buffer, int size) {
  QByteArray& b = *gStream->bytes;
  const long end = gStream->position + size;
  if (end > b.size()) b.resize(end);
  std::memcpy(b.data() + gStream->position, buffer, static_cast<size_t>(size));
  gStream->position = end;
  return size;
}

// whence 0 counts from the start, 1 from the position and 2 from the end; the result is clamped to
// 0..size, so a seek past the end stops at the end instead of growing the array.
long StreamSeek(int offset, int whence) {
  long base = whence == 1 ? gStream->position : whence == 2 ? static_cast<long>(gStream->bytes->size()) : 0;
  long to = base + offset;
  if (to < 0) to = 0;
  if (to > gStream->bytes->size()) to = static_cast<long>(gStream->bytes->size());
  gStream->position = to;
  return to;
}

// The bytes belong to the caller, so there is nothing to close.
void StreamClose() {}

long StreamSize() { return static_cast<long>(gStream->bytes->size()); }

// Holds the stream for the duration of one delegate call.
struct StreamScope {
  DelegateStream stream;
  // Starts the stream at position 0 over the caller's bytes; the delegates see it until the scope
  // ends.
  explicit StreamScope(QByteArray& bytes) {
    stream.bytes = &bytes;
    gStream = &stream;
  }
  ~StreamScope() { gStream = nullptr; }
};

// Big-endian read of four bytes; the caller keeps at + 4 within the array, as
// CompleteShortPalette's loop bound does.
uint32_t Be32At(const QByteArray& bytes, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// The inverse of Be32At: most significant byte first.
QByteArray Be32Bytes(uint32_t v) {
  const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
  return QByteArray(b, 4);
}

}  // namespace

// Pads the PLTE chunk of a palette PNG with zero entries up to 2^depth, rewriting its length and
// CRC. IHDR data starts at 16, so byte 24 is the bit depth and 25 the colour type; 33 bytes are
// the signature plus a whole IHDR chunk. Example: depth 4 allows 16 entries; a 30-byte palette (10
// entries) gets 18 zero bytes and its chunk grows from 42 to 60 bytes. Returns true only when a
// chunk was rewritten: a full palette, a missing one or a cut file leave the bytes untouched.
bool CompleteShortPalette(QByteArray& png) {
  if (png.size() < 33 || !HasPngSignature(png.constData(), static_cast<size_t>(png.size())) ||
      std::memcmp(png.constData() + 12, "IHDR", 4) != 0)
    return false;
  const int depth = static_cast<unsigned char>(png[24]);
  const int colourType = static_cast<unsigned char>(png[25]);
  if (colourType != 3 || (depth != 1 && depth != 2 && depth != 4 && depth != 8)) return false;
  const uint32_t entries = 1u << depth;
  for (qsizetype at = 8; at + 12 <= png.size();) {
    const uint32_t length = Be32At(png, at);
    // The body plus CRC would run past the end of the data.
    if (length > static_cast<uint64_t>(png.size() - at - 12)) return false;  // cut: the decoder refuses it
    const QByteArray type = png.mid(at + 4, 4);
    if (type == "IDAT") return false;  // no palette before the pixels: the decoder refuses it
    if (type == "PLTE") {
      if (length == 0 || length % 3 != 0 || length / 3 >= entries) return false;
      // The CRC covers type and data as PNG defines it; the added entries are black.
      QByteArray body = "PLTE" + png.mid(at + 8, length) + QByteArray(static_cast<qsizetype>((entries - length / 3) * 3), '\0');
      const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.constData()), static_cast<uInt>(body.size()));
      const QByteArray chunk = Be32Bytes(entries * 3) + body + Be32Bytes(static_cast<uint32_t>(crc));
      // The later chunks shift by the added bytes; the loop ends here, so no stale offset is used.
      png.replace(at, 12 + static_cast<qsizetype>(length), chunk);
      return true;
    }
    at += 12 + static_cast<qsizetype>(length);
  }
  return false;
}

namespace {

// Keeps the raw GDI+ status in the refusal and names GDI+ as its reader.
PictureRefusal StatusRefusal(GpStatus status) {
  return PictureRefusal(PictureRefusalKind::GdiPlusStatus, {status}).By("GDI+");
}

}  // namespace

// ImageClass decides what ImageClass->New() builds: it starts at the null class, RegisterPngImage
// switches it to kTGPImageClass only when GDI+ is available, and UnregisterPngImage switches it
// back.
const TGPImageClass kTGPImageClass{"TGPImage", [] { return new TGPImage; }};
const TGPImageClass kTGPNullImageClass{"TGPNullImage", []() -> TGPImage* { return new TGPNullImage; }};
const TGPImageClass* ImageClass = &kTGPNullImageClass;

// ---------------------------------------------------------------- TGPBase

void* TGPBase::operator new(size_t size) {
  // Memory comes from GDI+'s allocator; before GDI+ is bound GdipAlloc is null and every
  // allocation throws bad_alloc.
  void* p = Gdip().GdipAlloc ? Gdip().GdipAlloc(size) : nullptr;
  if (!p) throw std::bad_alloc();
  return p;
}

void TGPBase::operator delete(void* p) {
  if (p && Gdip().GdipFree) Gdip().GdipFree(p);
}

// ---------------------------------------------------------------- TGPImage

TGPImage::TGPImage() { LiveImages().insert(this); }

TGPImage::~TGPImage() {
  FreeHandle();
  LiveImages().erase(this);
}

// The handle is disposed first, while Bits and encoded_ still hold the memory it was made from.
// After FinalizeGdiPlus the handle is only dropped, since Loaded is false.
void TGPImage::FreeHandle() {
  if (handle_ && Loaded) Gdip().GdipDisposeImage(handle_);
  handle_ = nullptr;
  Bits.clear();
  encoded_.clear();
}

void TGPImage::LoadFromStream(QIODevice& stream) {
  FreeHandle();
  refusal_ = {};
  // A sequential stream gives what is available now, any other the bytes from the position to the
  // end; the limit is checked before readAll, so an oversized file is never read in.
  const qint64 left = stream.isSequential() ? stream.bytesAvailable() : stream.size() - stream.pos();
  if (left > kMaxPictureFileBytes) {
    refusal_ = PictureRefusal(PictureRefusalKind::FileTooLarge, {left});
    return;
  }
  LoadFromBytes(stream.readAll());
}

// Steps in order: signature, chunk checks, GDI+, trimming, palette padding, decoding. A non-PNG
// refusal names the detected format in capitals: content found as "bmp" gives NotPngContent named
// "BMP", unknown content gives NotPng.
void TGPImage::LoadFromBytes(QByteArray bytes) {
  FreeHandle();
  refusal_ = {};
  const size_t size = static_cast<size_t>(bytes.size());
  if (!HasPngSignature(bytes.constData(), size)) {
    const std::string format = PictureFormatOfContent(bytes.constData(), size);
    std::string named;
    for (char c : format) named += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    refusal_ = PictureRefusal(named.empty() ? PictureRefusalKind::NotPng : PictureRefusalKind::NotPngContent)
                   .Named(named)
                   .By("GDI+");
    return;
  }
  PngHeader header;
  if (!CheckPngChunks(bytes.constData(), size, header, refusal_)) {
    refusal_.reader = "PNG";
    return;
  }
  if (!GdiPlusAvailable()) {
    refusal_ = PictureRefusal(PictureRefusalKind::GdiPlusUnavailable);
    return;
  }
  // The array is cut to the length KeepPixelChunks returns.
  bytes.resize(static_cast<qsizetype>(KeepPixelChunks(bytes.data(), size)));
  CompleteShortPalette(bytes);
  // The encoded bytes stay with the image as long as it lives.
  encoded_ = std::move(bytes);
  // The scope is opened after encoded_ holds the bytes, so the delegates read the image's own
  // copy.
  StreamScope scope(encoded_);
  GpImage* image = nullptr;
  GpStatus status = Gdip().GdipLoadImageFromDelegate_linux(StreamGetHeader, StreamGetBytes, StreamPutBytes,
                                                           StreamSeek, StreamClose, StreamSize, &image);
  // A status of Ok without an image is refused too; the refusal then carries Ok as its status.
  if (status != Ok || !image) {
    if (image) Gdip().GdipDisposeImage(image);
    refusal_ = StatusRefusal(status);
    encoded_.clear();
    return;
  }
  handle_ = image;
  // libgdiplus leaves some grey and RGB pictures opaque whose tRNS chunk names a transparent
  // colour (1-bit grey, 16-bit grey and RGB): the colour is applied here, as libpng applies it.
  if (PngNamesKeyColour(encoded_.constData(), static_cast<size_t>(encoded_.size()))) ApplyKeyColour();
}

// Copies the decoded pixels as ARGB32, clears the key-colour pixels and replaces the handle with a
// bitmap over those pixels. Any failed step, including a zero width or height that gives a null
// picture, keeps the GDI+ image as decoded. CreateFromBits goes through FreeHandle, so encoded_ is
// emptied and Clone later takes the pixel path.
void TGPImage::ApplyKeyColour() {
  const UINT w = Width(), h = Height();
  std::vector<uint32_t> bits(static_cast<size_t>(w) * h);
  // The pixels as GDI+ decoded them, seen as a picture without a copy.
  QImage pixels(reinterpret_cast<uchar*>(bits.data()), static_cast<int>(w), static_cast<int>(h),
                static_cast<qsizetype>(w) * 4, QImage::Format_ARGB32);
  if (pixels.isNull() || !CopyPixels(pixels) ||
      !ClearPngKeyPixels(encoded_.constData(), static_cast<size_t>(encoded_.size()), pixels))
    return;
  // Transparent pixels are 0 and the others opaque: premultiplied as they stand.
  CreateFromBits(static_cast<int>(w), static_cast<int>(h), std::move(bits), true);
}

void TGPImage::CreateFromBitmap(const QImage& bitmap) {
  if (bitmap.isNull()) {
    FreeHandle();
    refusal_ = PictureRefusal(PictureRefusalKind::EmptyBitmap);
    return;
  }
  // Read before conversion, since the premultiplied format always has an alpha channel.
  const bool hasAlpha = bitmap.hasAlphaChannel();
  QImage pixels = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  std::vector<uint32_t> bits(static_cast<size_t>(pixels.width()) * pixels.height());
  // Rows are copied one by one into a buffer with exactly width pixels per row, the layout
  // CreateFromBits expects.
  for (int y = 0; y < pixels.height(); ++y)
    std::memcpy(bits.data() + static_cast<size_t>(y) * pixels.width(), pixels.constScanLine(y),
                static_cast<size_t>(pixels.width()) * 4);
  CreateFromBits(pixels.width(), pixels.height(), std::move(bits), hasAlpha);
}

// Order: size limit, pixel count, opacity, then a bitmap with stride 4 * width over Bits; 3 by 2
// needs exactly 6 pixels. Without alpha the top byte is set to FF, so the premultiplied format
// sees every pixel opaque. Without GDI+ the pixels are kept, with no handle and no refusal.
void TGPImage::CreateFromBits(int width, int height, std::vector<uint32_t> pixels, bool hasAlpha) {
  FreeHandle();
  refusal_ = {};
  if (!PictureSizeAllowed(width, height, refusal_)) return;
  if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    refusal_ = PictureRefusal(PictureRefusalKind::MissingPixels);
    return;
  }
  Bits = std::move(pixels);
  if (!hasAlpha)
    for (uint32_t& p : Bits) p |= 0xFF000000u;
  if (!GdiPlusAvailable()) return;
  GpImage* image = nullptr;
  GpStatus status = Gdip().GdipCreateBitmapFromScan0(width, height, 4 * width, PixelFormat32bppPARGB,
                                                     reinterpret_cast<unsigned char*>(Bits.data()), &image);
  if (status != Ok) {
    refusal_ = StatusRefusal(status);
    Bits.clear();
    return;
  }
  handle_ = image;
}

// Streams starting with the 14-byte BMP file header ("BM") are decoded by Qt when GDI+ is
// available; everything else, and BMP without GDI+, goes to LoadFromStream, which refuses non-PNG
// content.
void TGPImage::CreateFromStream(QIODevice& stream) {
  FreeHandle();
  refusal_ = {};
  if (GdiPlusAvailable() && stream.bytesAvailable() >= 14) {
    const QByteArray head = stream.peek(14);
    if (head.size() == 14 && static_cast<unsigned char>(head[0]) == 0x42 &&
        static_cast<unsigned char>(head[1]) == 0x4D) {
      // The bitmap reader walks the file back and forth: a stream read once is held in memory.
      QByteArray held;
      QBuffer buffer(&held);
      QIODevice* device = &stream;
      if (stream.isSequential()) {
        if (stream.bytesAvailable() > kMaxPictureFileBytes) {
          refusal_ = PictureRefusal(PictureRefusalKind::FileTooLarge, {stream.bytesAvailable()});
          return;
        }
        held = stream.readAll();
        buffer.open(QIODevice::ReadOnly);
        device = &buffer;
      } else if (stream.size() - stream.pos() > kMaxPictureFileBytes) {
        refusal_ = PictureRefusal(PictureRefusalKind::FileTooLarge, {stream.size() - stream.pos()});
        return;
      }
      QImage bitmap;
      // DecodeBmp writes its own refusal into refusal_ on failure.
      if (!DecodeBmp(*device, bitmap, refusal_)) return;
      CreateFromBitmap(bitmap);
      return;
    }
  }
  LoadFromStream(stream);
}

QImage TGPImage::GetBitmap() const {
  if (!handle_ || !Loaded) return {};
  const UINT w = Width(), h = Height();
  // A zero width or height gives a null picture, just as no handle does.
  if (w == 0 || h == 0) return {};
  QImage out(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32);
  if (out.isNull() || !CopyPixels(out)) return {};
  return out;
}

// out gives the region (0, 0, out's size) and the stride; with user-input mode GDI+ writes into
// out.bits(), so out must not be larger than the image. Unlock finishes the copy.
bool TGPImage::CopyPixels(QImage& out) const {
  if (!handle_ || !Loaded) return false;
  // GDI+ converts the pixels straight into the picture's rows: no copy of its own.
  GpRect rect{0, 0, out.width(), out.height()};
  BitmapData data{};
  data.Width = static_cast<UINT>(out.width());
  data.Height = static_cast<UINT>(out.height());
  data.Stride = static_cast<INT>(out.bytesPerLine());
  data.PixelFormat = PixelFormat32bppARGB;
  data.Scan0 = out.bits();
  if (Gdip().GdipBitmapLockBits(handle_, &rect, ImageLockModeRead | ImageLockModeUserInputBuf, PixelFormat32bppARGB,
                                &data) != Ok)
    return false;
  Gdip().GdipBitmapUnlockBits(handle_, &data);
  return true;
}

// A pixel image is rebuilt over a copy of Bits, so the copy never shares pixel memory; a decoded
// image is cloned by GDI+ and gets the encoded bytes too. When the GDI+ clone fails the copy has
// the bytes but no handle.
TGPImage* TGPImage::Clone() const {
  TGPImage* copy = ImageClass->New();
  if (Bits.empty()) {
    if (handle_ && Loaded) {
      GpImage* cloned = nullptr;
      if (Gdip().GdipCloneImage(handle_, &cloned) == Ok) copy->handle_ = cloned;
      copy->encoded_ = encoded_;
    }
  } else {
    // Bits already carry their alpha, so nothing is forced opaque.
    copy->CreateFromBits(static_cast<int>(Width()), static_cast<int>(Height()), Bits, true);
  }
  return copy;
}

UINT TGPImage::Width() const {
  UINT w = 0;
  if (handle_ && Loaded) Gdip().GdipGetImageWidth(handle_, &w);
  return w;
}

UINT TGPImage::Height() const {
  UINT h = 0;
  if (handle_ && Loaded) Gdip().GdipGetImageHeight(handle_, &h);
  return h;
}

// Uses the class id found at registration and looks it up again when registration found none. The
// whole PNG is built in memory and written at once; true only when every byte is written.
bool TGPImage::SaveToStream(QIODevice& stream) const {
  if (!handle_ || !Loaded) return false;
  CLSID encoder = PngEncoderClsid();
  if (IsZero(encoder) && GetEncoderClsid("image/png", encoder) != Ok) return false;
  QByteArray bytes;
  {
    StreamScope scope(bytes);
    if (Gdip().GdipSaveImageToDelegate_linux(handle_, StreamGetBytes, StreamPutBytes, StreamSeek, StreamClose,
                                             StreamSize, &encoder, nullptr) != Ok)
      return false;
  }
  return stream.write(bytes) == bytes.size();
}

// When the destination is larger, the source loses one pixel on that side, if it has more than
// one: dest 200x100 from src 50x100 gives width 49, height still 100.
QRect TGPImage::SourceForDraw(const QRect& dest, const QRect& src) {
  QRect s = src;
  if (dest.width() > s.width() && s.width() > 1) s.setWidth(s.width() - 1);
  if (dest.height() > s.height() && s.height() > 1) s.setHeight(s.height() - 1);
  return s;
}

void TGPImage::Draw(GpGraphics* graphics, const QRect& dest, const QRect& src, uint8_t alpha) const {
  if (!handle_ || !graphics || !Loaded) return;
  // Empty rectangles draw nothing; neither does a destination that GDI+ reports as not visible.
  if (dest.width() < 1 || dest.height() < 1 || src.width() < 1 || src.height() < 1) return;
  const QRect s = SourceForDraw(dest, src);
  BOOL visible = 0;
  Gdip().GdipIsVisibleRectI(graphics, dest.x(), dest.y(), dest.width(), dest.height(), &visible);
  if (!visible) return;
  void* attributes = nullptr;
  if (alpha != 255 && Gdip().GdipCreateImageAttributes(&attributes) == Ok) {
    REAL matrix[25] = {};
    // Identity colour matrix (indices 0, 6, 12, 18, 24); index 18 then scales alpha, so alpha 128
    // gives 0.502. If attributes cannot be created the image is drawn opaque.
    for (int i = 0; i < 5; ++i) matrix[i * 6] = 1;
    matrix[18] = alpha / 255.0f;
    Gdip().GdipSetImageAttributesColorMatrix(attributes, 0, 1, matrix, nullptr, 0);
  }
  Gdip().GdipDrawImageRectRectI(graphics, handle_, dest.x(), dest.y(), dest.width(), dest.height(), s.x(), s.y(),
                                s.width(), s.height(), UnitPixel, attributes, nullptr, nullptr);
  if (attributes) Gdip().GdipDisposeImageAttributes(attributes);
}

// ---------------------------------------------------------------- TGPPNGImage

TGPPNGImage::~TGPPNGImage() { SetImage(nullptr); }

// Takes ownership of image and deletes the one held before, unless it is the same pointer.
void TGPPNGImage::SetImage(TGPImage* image) {
  if (image == image_) return;
  delete image_;
  image_ = image;
}

bool TGPPNGImage::LoadFromFile(const std::string& path) {
  QFile file(platform::ToQ(path));
  if (!file.open(QIODevice::ReadOnly)) {
    SetImage(nullptr);
    // The refusal quotes Qt's error and names the path; the image held before is dropped.
    refusal_ = PictureRefusal(PictureRefusalKind::CannotRead).Quoting(platform::FromQ(file.errorString())).Of(path);
    return false;
  }
  LoadFromStream(file);
  return !Empty();
}

void TGPPNGImage::LoadFromStream(QIODevice& stream) {
  refusal_ = {};
  // An empty stream clears the image without a refusal.
  if (stream.bytesAvailable() <= 0 && stream.size() == 0) {
    SetImage(nullptr);
    return;
  }
  // The new image replaces the old one even when it failed, so Refusal reports its reason.
  TGPImage* image = ImageClass->New();
  image->CreateFromStream(stream);
  SetImage(image);
}

void TGPPNGImage::SaveToStream(QIODevice& stream) const {
  if (!image_) return;
  // Encoded into memory first, so nothing reaches the stream when encoding fails.
  QBuffer memory;
  memory.open(QIODevice::WriteOnly);
  if (!image_->SaveToStream(memory)) return;
  stream.write(memory.data());
}

bool TGPPNGImage::SaveToFile(const std::string& path) const {
  QFile file(platform::ToQ(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  SaveToStream(file);
  // Success means the file ended up with bytes, whatever SaveToStream did.
  return file.size() > 0;
}

int TGPPNGImage::Width() const {
  if (!image_ || !image_->Handle() || !Loaded) return 0;
  REAL w = 0, h = 0;
  // GDI+ gives the size as floats; the result is truncated to int.
  Gdip().GdipGetImageDimension(image_->Handle(), &w, &h);
  return static_cast<int>(w);
}

int TGPPNGImage::Height() const {
  if (!image_ || !image_->Handle() || !Loaded) return 0;
  REAL w = 0, h = 0;
  Gdip().GdipGetImageDimension(image_->Handle(), &w, &h);
  return static_cast<int>(h);
}

void TGPPNGImage::Draw(QPainter& painter, const QRect& rect) const {
  PaintToDCRect(painter, rect, QRect(0, 0, Width(), Height()));
}

void TGPPNGImage::PaintToDC(QPainter& painter, const QRect& rect) const { Draw(painter, rect); }

// Draws through a buffer of dest's size: a GDI+ bitmap over the buffer's premultiplied memory, a
// graphics on it, then both are released before QPainter reads the buffer. A destination beyond
// the picture size limit is skipped without a refusal.
void TGPPNGImage::PaintToDCRect(QPainter& painter, const QRect& dest, const QRect& src) const {
  if (!image_ || !image_->Handle() || !Loaded || dest.width() < 1 || dest.height() < 1) return;
  PictureRefusal refused;
  if (!PictureSizeAllowed(dest.width(), dest.height(), refused)) return;
  QImage buffer(dest.size(), QImage::Format_ARGB32_Premultiplied);
  if (buffer.isNull()) return;
  buffer.fill(Qt::transparent);
  GpImage* target = nullptr;
  if (Gdip().GdipCreateBitmapFromScan0(buffer.width(), buffer.height(), static_cast<INT>(buffer.bytesPerLine()),
                                       PixelFormat32bppPARGB, buffer.bits(), &target) != Ok)
    return;
  GpGraphics* graphics = nullptr;
  if (Gdip().GdipGetImageGraphicsContext(target, &graphics) == Ok) {
    PaintToGraphics(graphics, QRect(QPoint(0, 0), dest.size()), src);
    Gdip().GdipDeleteGraphics(graphics);
  }
  Gdip().GdipDisposeImage(target);
  painter.drawImage(dest.topLeft(), buffer);
}

void TGPPNGImage::PaintToGraphics(GpGraphics* graphics, const QRect& dest, const QRect& src) const {
  if (image_) image_->Draw(graphics, dest, src, 255);
}

void TGPPNGImage::Assign(const TGPPNGImage& source) {
  // Assigning to itself would delete the image about to be cloned.
  if (&source == this) return;
  SetImage(source.image_ ? source.image_->Clone() : nullptr);
}

QImage TGPPNGImage::GetAsBitmap() const { return image_ ? image_->GetBitmap() : QImage(); }

void TGPPNGImage::SetBitmap(const QImage& bitmap) {
  TGPImage* image = ImageClass->New();
  image->CreateFromBitmap(bitmap);
  SetImage(image);
}

void TGPPNGImage::LoadFromClipboardFormat() {
  const QImage bitmap = QGuiApplication::clipboard()->image();
  // With no image on the clipboard the picture is null and the result is an EmptyBitmap refusal.
  SetBitmap(bitmap.convertToFormat(QImage::Format_ARGB32));
}

void TGPPNGImage::SaveToClipboardFormat() const {
  QImage bitmap(Width(), Height(), QImage::Format_RGB32);
  if (bitmap.isNull()) return;
  // Transparent parts come out white; the painter ends before the bitmap goes to the clipboard.
  bitmap.fill(Qt::white);
  {
    QPainter painter(&bitmap);
    Draw(painter, bitmap.rect());
  }
  QGuiApplication::clipboard()->setImage(bitmap);
}

bool TGPPNGImage::ComparePixels(const TGPPNGImage& other) const {
  if (Empty() || other.Empty() || Width() != other.Width() || Height() != other.Height()) return false;
  const QImage a = GetAsBitmap(), b = other.GetAsBitmap();
  if (a.isNull() || b.isNull()) return false;
  // Both pictures are ARGB32 of the same size, so the first width * 4 bytes of each row hold all
  // its pixels.
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<size_t>(a.width()) * 4) != 0) return false;
  return true;
}

const PictureRefusal& TGPPNGImage::Refusal() const {
  // The holder's own refusal (open failure) comes first, then the held image's.
  if (refusal_.kind != PictureRefusalKind::None || !image_) return refusal_;
  return image_->Refusal();
}

std::string TGPPNGImage::Error(PictureLanguage language) const {
  const PictureRefusal& refusal = Refusal();
  return refusal.kind == PictureRefusalKind::None ? std::string() : refusal.Text(language);
}

// ---------------------------------------------------------------- registration

const CLSID& PngEncoderClsid() { return gPngEncoder; }
bool PngImageRegistered() { return gPngRegistered; }
const char* PngImageDescription() { return "PNG graphics through GDI+"; }

void ReleaseAllImages() {
  // Only handles are freed; the objects stay alive and answer as empty afterwards.
  for (TGPImage* image : LiveImages()) image->FreeHandle();
}

size_t LiveImageCount() { return LiveImages().size(); }

bool ReadPngThroughGdiPlus(const std::string& path, QImage& image, PictureRefusal& refusal) {
  QFile file(platform::ToQ(path));
  if (!file.open(QIODevice::ReadOnly)) {
    refusal = PictureRefusal(PictureRefusalKind::CannotRead).Quoting(platform::FromQ(file.errorString()));
    return false;
  }
  // At most GDI+'s picture and the result are held at once.
  TGPPNGImage picture;
  picture.LoadFromStream(file);
  if (picture.Empty()) {
    // An empty picture without a reason is reported as InvalidParameter.
    refusal = picture.Refusal().kind == PictureRefusalKind::None ? StatusRefusal(InvalidParameter) : picture.Refusal();
    return false;
  }
  QImage decoded = picture.GetAsBitmap();
  if (decoded.isNull()) {
    refusal = StatusRefusal(InvalidParameter);
    return false;
  }
  image = std::move(decoded);
  return true;
}

void RegisterPngImage() {
  // Reset first, so when GDI+ cannot load, PNG stays with its former reader and the null image
  // class.
  ImageClass = &kTGPNullImageClass;
  if (!GdiPlusAvailable()) return;
  // Registration goes on even when no PNG encoder is found; SaveToStream looks again.
  GetEncoderClsid("image/png", gPngEncoder);
  ImageClass = &kTGPImageClass;
  RegisterPictureFormat("png", ReadPngThroughGdiPlus);
  gPngRegistered = true;
}

void UnregisterPngImage() {
  if (gPngRegistered) {
    // The PNG codec that the class took over from serves again.
    RegisterPictureFormat("png", ReadPngFile);
    gPngRegistered = false;
  }
  // No GDI+ object outlives the shut-down that follows.
  ReleaseAllImages();
  ImageClass = &kTGPNullImageClass;
}

// The first call starts the API unit, then adds the PNG unit, whose RegisterPngImage runs at once;
// later calls only register again.
void InitializeGdiPlusUnits() {
  if (gUnitsStarted) {
    RegisterPngImage();
    return;
  }
  gUnitsStarted = true;
  InitializeGdiPlusApiUnit();
  UnitsLoader().AddUnit(RegisterPngImage, UnregisterPngImage);
}

void FinalizeGdiPlusUnits() {
  if (!gUnitsStarted) return;
  // Runs the PNG end procedure out of turn, then the loader runs what is left (GDI+ shut-down) and
  // is destroyed, so a later start begins afresh.
  UnitsLoader().RemoveAndRunFinalization(UnregisterPngImage);
  FinalizeGdiPlusApiUnit();
  gUnitsStarted = false;
}

}  // namespace gdiplus
