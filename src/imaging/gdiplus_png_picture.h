#pragma once
// The GDI+ image wrapper and the PNG picture class that decodes, draws and encodes PNG
// pictures through GDI+, registered with the picture loader ahead of the PNG codec when
// GDI+ is available.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/gdiplus_api.h"
#include "imaging/picture_refusal.h"

class QIODevice;
class QPainter;

namespace gdiplus {

class TGPImage;

// libgdiplus keeps a palette picture's indices and looks each one up in the palette as the
// file gives it, so an index past the end of a short palette reads memory outside it; libpng
// makes such a pixel opaque black. This completes a palette shorter than the bit depth allows
// (1, 2, 4 or 8 bits) with black entries, before GDI+ takes the bytes, so that both decode
// alike. True when the bytes changed; any other file, a broken one included, is left as it is.
bool CompleteShortPalette(QByteArray& png);

// A class reference: which image class the picture class creates.
struct TGPImageClass {
  const char* Name;
  TGPImage* (*New)();
};
extern const TGPImageClass kTGPImageClass;
extern const TGPImageClass kTGPNullImageClass;
extern const TGPImageClass* ImageClass;

// Objects that GDI+ allocates and frees.
class TGPBase {
 public:
  static void* operator new(size_t size);
  static void operator delete(void* p);
  virtual ~TGPBase() = default;
};

// A GDI+ image and what must outlive it: the pixels it was made from, or its encoded bytes.
class TGPImage : public TGPBase {
 public:
  TGPImage();
  ~TGPImage() override;
  TGPImage(const TGPImage&) = delete;
  TGPImage& operator=(const TGPImage&) = delete;

  virtual void FreeHandle();
  // Decodes the stream's remaining bytes; a picture GDI+ cannot read leaves no handle.
  virtual void LoadFromStream(QIODevice& stream);
  // Decodes encoded bytes. Only a PNG whose chunks all lie inside the bytes (CheckPngChunks)
  // reaches GDI+, without the chunks that do not bear on its pixels; any other content,
  // a JPEG or a GIF among them, leaves no handle and says why (Refusal()). A grey or RGB
  // picture whose tRNS chunk names a transparent colour shows it transparent at every depth
  // (png_key_colour.h), as libpng shows it.
  void LoadFromBytes(QByteArray bytes);
  virtual void CreateFromBitmap(const QImage& bitmap);
  // Takes `pixels` (ARGB, premultiplied when `hasAlpha`, rows top-down) as the image's own.
  virtual void CreateFromBits(int width, int height, std::vector<uint32_t> pixels, bool hasAlpha);
  // A Windows bitmap file ("BM") is read as a bitmap, as the picture loader reads it
  // (DecodeBmp: a cut one is refused); anything else is decoded by GDI+.
  virtual void CreateFromStream(QIODevice& stream);
  // The pixels as a 32-bit picture (ARGB, not premultiplied); null without a handle.
  virtual QImage GetBitmap() const;
  // Copies the pixels into `out`, a 32-bit ARGB picture of the image's size; false without a
  // handle or when GDI+ refuses.
  bool CopyPixels(QImage& out) const;

  TGPImage* Clone() const;
  UINT Width() const;
  UINT Height() const;
  // Encodes the image as PNG; false without a handle or when GDI+ refuses.
  bool SaveToStream(QIODevice& stream) const;
  // Draws the `src` part of the image into `dest` on a GDI+ graphics.
  void Draw(GpGraphics* graphics, const QRect& dest, const QRect& src, uint8_t alpha) const;
  // The source rectangle GDI+ is given: one pixel narrower (shorter) when enlarging.
  static QRect SourceForDraw(const QRect& dest, const QRect& src);

  GpImage* Handle() const { return handle_; }
  // Why the last creation gave no handle (kind None when it gave one).
  const PictureRefusal& Refusal() const { return refusal_; }

 protected:
  std::vector<uint32_t> Bits;
  QByteArray encoded_;
  GpImage* handle_ = nullptr;
  PictureRefusal refusal_;

 private:
  // Makes transparent the pixels of the colour the decoded PNG's tRNS chunk names (the
  // encoded bytes still held), and the others opaque: the image is made again from them.
  void ApplyKeyColour();
};

// The image class while GDI+ is unavailable: ordinary memory, no GDI+ calls.
class TGPNullImage : public TGPImage {
 public:
  static void* operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void* p) { ::operator delete(p); }
};

// A PNG picture decoded, drawn and encoded through GDI+.
class TGPPNGImage {
 public:
  TGPPNGImage() = default;
  ~TGPPNGImage();
  TGPPNGImage(const TGPPNGImage&) = delete;
  TGPPNGImage& operator=(const TGPPNGImage&) = delete;

  TGPImage* Image() const { return image_; }
  void SetImage(TGPImage* image);

  bool LoadFromFile(const std::string& path);
  // An empty stream gives no image.
  void LoadFromStream(QIODevice& stream);
  // Writes nothing without an image.
  void SaveToStream(QIODevice& stream) const;
  bool SaveToFile(const std::string& path) const;

  int Width() const;
  int Height() const;
  bool Empty() const { return Width() < 1 || Height() < 1; }
  bool Transparent() const { return true; }
  void SetWidth(int) {}
  void SetHeight(int) {}

  // Draws the whole picture into `rect`.
  void Draw(QPainter& painter, const QRect& rect) const;
  void PaintToDC(QPainter& painter, const QRect& rect) const;
  // GDI+ draws into a premultiplied 32-bit buffer of the destination's size, which the
  // painter then copies.
  void PaintToDCRect(QPainter& painter, const QRect& dest, const QRect& src) const;
  void PaintToGraphics(GpGraphics* graphics, const QRect& dest, const QRect& src) const;

  void Assign(const TGPPNGImage& source);
  void Assign(const QImage& bitmap) { SetBitmap(bitmap); }
  void AssignTo(TGPPNGImage& dest) const { dest.Assign(*this); }
  void AssignTo(QImage& dest) const { dest = GetAsBitmap(); }
  QImage GetAsBitmap() const;
  void SetBitmap(const QImage& bitmap);
  void LoadFromClipboardFormat();
  void SaveToClipboardFormat() const;
  bool ComparePixels(const TGPPNGImage& other) const;
  // Why the picture has no image after a load (kind None otherwise), and that in words
  // ("" otherwise).
  const PictureRefusal& Refusal() const;
  std::string Error(PictureLanguage language = PictureLanguage::French) const;

 private:
  TGPImage* image_ = nullptr;
  PictureRefusal refusal_;
};

// The class id of the PNG encoder, looked up when the PNG class registered.
const CLSID& PngEncoderClsid();
// True while the PNG class serves the picture loader's "png" files.
bool PngImageRegistered();
// The picture loader's format description of the PNG class.
const char* PngImageDescription();
// Releases the GDI+ objects of every image still alive (they become empty).
void ReleaseAllImages();
size_t LiveImageCount();

void RegisterPngImage();
void UnregisterPngImage();
// The picture units' start (after the PNG codec registered) and end (before the program
// ends, after the windows are gone): the PNG class unregisters, then GDI+ shuts down.
void InitializeGdiPlusUnits();
void FinalizeGdiPlusUnits();

// The picture loader's reader for "png" through GDI+; the declared size is checked against
// the loader's limit before anything is decoded.
bool ReadPngThroughGdiPlus(const std::string& path, QImage& image, PictureRefusal& refusal);

}  // namespace gdiplus
