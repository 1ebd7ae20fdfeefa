#pragma once
// The GDI+ flat interface, bound by name at run time from libgdiplus, started and shut down
// in the right order, and the small loader that runs the picture units' start and end
// procedures. Every GDI+ call returns a status that the callers read and drop.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gdiplus {

using GpStatus = int;
using GpImage = void;
using GpGraphics = void;
using REAL = float;
using UINT = unsigned;
using INT = int;
using BOOL = int;
using ULONG_PTR = uintptr_t;
using WCHAR = char16_t;  // libgdiplus texts are UTF-16

constexpr GpStatus Ok = 0;
constexpr GpStatus InvalidParameter = 2;
constexpr INT PixelFormat32bppARGB = 0x26200A;
constexpr INT PixelFormat32bppPARGB = 0xE200B;
constexpr INT UnitPixel = 2;
constexpr UINT ImageLockModeRead = 1;
constexpr UINT ImageLockModeUserInputBuf = 4;  // the caller's BitmapData.Scan0 receives the pixels

struct GUID {
  uint32_t Data1;
  uint16_t Data2, Data3;
  uint8_t Data4[8];
};
using CLSID = GUID;

struct GpRect {
  INT X, Y, Width, Height;
};

// BitmapData as libgdiplus fills it: 84 bytes, not the 32 of the Windows layout.
struct BitmapData {
  UINT Width, Height;
  INT Stride;
  INT PixelFormat;
  void* Scan0;
  uintptr_t Reserved;
  unsigned char LinuxPrivate[84 - 32];
};
static_assert(sizeof(BitmapData) >= 84, "libgdiplus writes 84 bytes of BitmapData");

// One image codec record (104 bytes on a 64-bit system).
struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const WCHAR* CodecName;
  const WCHAR* DllName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
  uint32_t Flags, Version, SigCount, SigSize;
  const unsigned char* SigPattern;
  const unsigned char* SigMask;
};

// The stream delegates of libgdiplus, which stand for the COM stream of Windows.
using GetHeaderDelegate = int (*)(unsigned char*, int);
using GetBytesDelegate = int (*)(unsigned char*, int, BOOL);
using SeekDelegate = long (*)(int, int);
using PutBytesDelegate = int (*)(unsigned char*, int);
using CloseDelegate = void (*)();
using SizeDelegate = long (*)();

// The entry points the picture class calls, typed.
struct Api {
  void* (*GdipAlloc)(size_t);
  void (*GdipFree)(void*);
  GpStatus (*GdipDisposeImage)(GpImage*);
  GpStatus (*GdipGetImageDimension)(GpImage*, REAL*, REAL*);
  GpStatus (*GdipGetImageWidth)(GpImage*, UINT*);
  GpStatus (*GdipGetImageHeight)(GpImage*, UINT*);
  GpStatus (*GdipCloneImage)(GpImage*, GpImage**);
  GpStatus (*GdipCreateBitmapFromScan0)(INT, INT, INT, INT, unsigned char*, GpImage**);
  GpStatus (*GdipBitmapLockBits)(GpImage*, const GpRect*, UINT, INT, BitmapData*);
  GpStatus (*GdipBitmapUnlockBits)(GpImage*, BitmapData*);
  GpStatus (*GdipGetImageGraphicsContext)(GpImage*, GpGraphics**);
  GpStatus (*GdipDeleteGraphics)(GpGraphics*);
  GpStatus (*GdipIsVisibleRectI)(GpGraphics*, INT, INT, INT, INT, BOOL*);
  GpStatus (*GdipDrawImageRectRectI)(GpGraphics*, GpImage*, INT, INT, INT, INT, INT, INT, INT, INT,
                                     INT, const void*, void*, void*);
  GpStatus (*GdipCreateImageAttributes)(void**);
  GpStatus (*GdipDisposeImageAttributes)(void*);
  GpStatus (*GdipSetImageAttributesColorMatrix)(void*, INT, BOOL, const REAL*, const REAL*, INT);
  GpStatus (*GdipGetImageEncodersSize)(UINT*, UINT*);
  GpStatus (*GdipGetImageEncoders)(UINT, UINT, ImageCodecInfo*);
  GpStatus (*GdipLoadImageFromDelegate_linux)(GetHeaderDelegate, GetBytesDelegate, PutBytesDelegate,
                                              SeekDelegate, CloseDelegate, SizeDelegate, GpImage**);
  GpStatus (*GdipSaveImageToDelegate_linux)(GpImage*, GetBytesDelegate, PutBytesDelegate, SeekDelegate,
                                            CloseDelegate, SizeDelegate, const CLSID*, const void*);
};

// The bound entry points; valid while GdiPlusAvailable() is true.
const Api& Gdip();

// The names bound, in binding order: the GDI+ flat interface the picture units know, then
// the two stream loaders through which libgdiplus reads and writes encoded pictures.
const std::vector<const char*>& BoundNames();
// Names that libgdiplus does not export and that no operation of the picture class calls:
// bound when present, not required.
bool IsOptionalName(const std::string& name);

// The library opened by LoadGdiPlus; tests name a missing one to run without GDI+.
extern std::string GdiPlusLibraryName;
// True when the library loaded, every required name was bound and GDI+ started.
extern bool Loaded;

// The addresses of the bound names, by name.
using GdiPlusBinding = std::map<std::string, void*>;
// Binds every name through `lookup`, in order, into `binding` (emptied first); the first
// required name that is missing stops the binding (the names after it stay unbound). True
// when all required names bound. The library in use is not touched: LoadGdiPlus takes a
// complete binding over.
bool BindGdiPlusNames(const std::function<void*(const char*)>& lookup, GdiPlusBinding& binding);
// The address bound to a name, nullptr when unbound.
void* BoundAddress(const std::string& name);
void LoadGdiPlus();
// Runs LoadGdiPlus while GDI+ is not loaded; true once it is.
bool GdiPlusAvailable();
// Unhooks and shuts GDI+ down, then closes the library. The picture units release every
// GDI+ object before they call it.
void FinalizeGdiPlus();
// The class id of the encoder for a MIME type ("image/png"): 0 found, 1 not found.
GpStatus GetEncoderClsid(const std::string& mimeType, CLSID& clsid);

// Runs the picture units' start procedures at once and their end procedures at the end,
// the last registered first.
class TGPUnitsLoader {
 public:
  using Procedure = void (*)();
  // Runs `init` at once (when given) and keeps `final` (when given) for the end.
  void AddUnit(Procedure init, Procedure final);
  // Takes `final` off the list and runs it.
  void RemoveAndRunFinalization(Procedure final);
  // Runs the remaining end procedures, last first, when the start procedures ran.
  void RunFinalizations();
  bool InitsRan() const { return initsRan_; }
  size_t PendingFinalizations() const { return finals_.size(); }

 private:
  std::vector<Procedure> finals_;
  bool initsRan_ = false;
};
TGPUnitsLoader& UnitsLoader();

// The binding unit's start (registers its start and end procedures with the loader) and the
// end of the loader, which runs what is left, GDI+ shut-down last.
void InitializeGdiPlusApiUnit();
void FinalizeGdiPlusApiUnit();

}  // namespace gdiplus
