/*
 * Opens libgdiplus with dlopen, looks up every name in kNames into a name-to-address map, copies
 * the entry points the picture class calls into the typed Api table, and starts GDI+, calling the
 * notification hook that startup hands back. Loaded guards the whole sequence: any failure
 * (library not found, a required name missing, a startup status other than Ok) closes the library
 * and empties the map and the table, so the next GdiPlusAvailable call tries again.
 * FinalizeGdiPlus unhooks and shuts down with the token that startup gave, then closes the
 * library. A small units loader runs start procedures at once and keeps end procedures to run
 * last-registered first; the API unit registers FinalizeGdiPlus with it.
 */
#include "imaging/gdiplus_api.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace gdiplus {

// LoadGdiPlus reads this at each attempt, so assigning it before the first GdiPlusAvailable call
// decides which library is tried.
std::string GdiPlusLibraryName = "libgdiplus.so.0";
// Set true only by LoadGdiPlus after binding and startup both succeed; cleared by FinalizeGdiPlus
// and ResetLoaded.
bool Loaded = false;

namespace {

// BindGdiPlusNames looks the names up in this order and stops at the first required one that is
// missing. Names that FillApi does not copy stay reachable through BoundAddress, as GdiplusStartup
// and GdiplusShutdown are.
const std::vector<const char*> kNames = {
    "GdipAlloc", "GdipFree", "GdiplusStartup", "GdiplusShutdown", "GdipCloneBrush", "GdipDeleteBrush",
    "GdipGetBrushType", "GdipCreateSolidFill", "GdipSetSolidFillColor", "GdipGetSolidFillColor",
    "GdipCreateLineBrushFromRectI", "GdipGetLineRectI", "GdipSetLineColors", "GdipGetLineColors",
    "GdipSetLineWrapMode", "GdipGetLineWrapMode", "GdipCreateHatchBrush", "GdipGetHatchStyle",
    "GdipGetHatchForegroundColor", "GdipGetHatchBackgroundColor", "GdipCreatePen1", "GdipCreatePen2",
    "GdipClonePen", "GdipDeletePen", "GdipGetPenFillType", "GdipSetPenBrushFill", "GdipGetPenBrushFill",
    "GdipSetPenColor", "GdipGetPenColor", "GdipSetPenMode", "GdipGetPenMode", "GdipSetPenWidth",
    "GdipGetPenWidth", "GdipCreateFromHDC", "GdipDeleteGraphics", "GdipGetDC", "GdipReleaseDC",
    "GdipGraphicsClear", "GdipDrawLineI", "GdipFillRectangleI", "GdipDrawArcI", "GdipDrawBezierI",
    "GdipDrawRectangleI", "GdipDrawEllipseI", "GdipDrawPieI", "GdipDrawPolygonI", "GdipDrawCurve2I",
    "GdipDrawClosedCurve2I", "GdipFillPolygonI", "GdipFillEllipseI", "GdipFillPieI",
    "GdipFillClosedCurveI", "GdipLoadImageFromStream", "GdipCreateBitmapFromFile",
    "GdipCreateBitmapFromStream", "GdipCreateBitmapFromStreamICM", "GdipCreateHBITMAPFromBitmap",
    "GdipLoadImageFromFile", "GdipGetImageDimension", "GdipDrawImageRectI", "GdipDisposeImage",
    "GdipGetImageEncodersSize", "GdipGetImageEncoders", "GdipSaveImageToStream",
    "GdipCreateBitmapFromHBITMAP", "GdipIsVisibleRect", "GdipIsVisibleRectI",
    "GdipGetEncoderParameterListSize", "GdipGetEncoderParameterList", "GdipCreateBitmapFromGdiDib",
    "GdipCreateBitmapFromScan0", "GdipBitmapLockBits", "GdipBitmapUnlockBits", "GdipDrawImageRectRectI",
    "GdipDrawImageRectRect", "GdipDrawImagePointRect", "GdipCloneImage", "GdipCreateTexture2I",
    "GdipCreateImageAttributes", "GdipDisposeImageAttributes", "GdipSetImageAttributesColorMatrix",
    "GdipSetInterpolationMode", "GdipGetInterpolationMode", "GdipCreateCachedBitmap",
    "GdipDeleteCachedBitmap", "GdipDrawCachedBitmap", "GdipCreateBitmapFromGraphics",
    "GdipGetImageGraphicsContext", "GdipGetImageWidth", "GdipGetImageHeight", "GdipSetCompositingMode",
    "GdipGetCompositingMode", "GdipSetCompositingQuality", "GdipGetCompositingQuality",
    "GdipSetSmoothingMode", "GdipGetSmoothingMode", "GdipCloneBitmapAreaI",
    // libgdiplus' own stream loaders (its COM stream calls answer "not implemented").
    "GdipLoadImageFromDelegate_linux", "GdipSaveImageToDelegate_linux"};

// When absent these are simply left out of the binding, so BoundAddress gives nullptr for them and
// the load still succeeds.
const char* const kOptional[] = {"GdipCreateBitmapFromGdiDib", "GdipCreateCachedBitmap",
                                 "GdipDeleteCachedBitmap", "GdipDrawCachedBitmap"};

// Passed by pointer to GdiplusStartup, so field order and widths are part of that call.
struct StartupInput {
  uint32_t GdiplusVersion;
  void* DebugEventCallback;
  BOOL SuppressBackgroundThread;
  BOOL SuppressExternalCodecs;
};
// Filled by GdiplusStartup; the hook is called once after startup and the unhook once before
// shutdown, both with gToken.
struct StartupOutput {
  GpStatus (*NotificationHook)(ULONG_PTR*);
  void (*NotificationUnhook)(ULONG_PTR);
};

// Load and shut-down share this state: gBound and gApi are filled only from a complete binding and
// emptied together by CloseLibrary; gToken and gOutput come from startup and are read by
// FinalizeGdiPlus.
void* gLibrary = nullptr;
std::map<std::string, void*> gBound;
Api gApi{};
ULONG_PTR gToken = 0;
StartupOutput gOutput{};

template <class F>
void Take(F& field, const char* name) {
  // Casts the bound address to the field's function-pointer type; a name absent from gBound leaves
  // the field nullptr.
  field = reinterpret_cast<F>(BoundAddress(name));
}

// Must run after gBound holds the binding, because Take reads addresses from it through
// BoundAddress.
void FillApi() {
  Take(gApi.GdipAlloc, "GdipAlloc");
  Take(gApi.GdipFree, "GdipFree");
  Take(gApi.GdipDisposeImage, "GdipDisposeImage");
  Take(gApi.GdipGetImageDimension, "GdipGetImageDimension");
  Take(gApi.GdipGetImageWidth, "GdipGetImageWidth");
  Take(gApi.GdipGetImageHeight, "GdipGetImageHeight");
  Take(gApi.GdipCloneImage, "GdipCloneImage");
  Take(gApi.GdipCreateBitmapFromScan0, "GdipCreateBitmapFromScan0");
  Take(gApi.GdipBitmapLockBits, "GdipBitmapLockBits");
  Take(gApi.GdipBitmapUnlockBits, "GdipBitmapUnlockBits");
  Take(gApi.GdipGetImageGraphicsContext, "GdipGetImageGraphicsContext");
  Take(gApi.GdipDeleteGraphics, "GdipDeleteGraphics");
  Take(gApi.GdipIsVisibleRectI, "GdipIsVisibleRectI");
  Take(gApi.GdipDrawImageRectRectI, "GdipDrawImageRectRectI");
  Take(gApi.GdipCreateImageAttributes, "GdipCreateImageAttributes");
  Take(gApi.GdipDisposeImageAttributes, "GdipDisposeImageAttributes");
  Take(gApi.GdipSetImageAttributesColorMatrix, "GdipSetImageAttributesColorMatrix");
  Take(gApi.GdipGetImageEncodersSize, "GdipGetImageEncodersSize");
  Take(gApi.GdipGetImageEncoders, "GdipGetImageEncoders");
  Take(gApi.GdipLoadImageFromDelegate_linux, "GdipLoadImageFromDelegate_linux");
  Take(gApi.GdipSaveImageToDelegate_linux, "GdipSaveImageToDelegate_linux");
}

// Puts everything back as before a load, so calls through Gdip() afterwards find null entry
// points.
void CloseLibrary() {
  if (gLibrary) dlclose(gLibrary);
  gLibrary = nullptr;
  gBound.clear();
  gApi = Api{};
}

// Compares UTF-16 text with a byte string, folding only A to Z to lower case: "IMAGE/PNG" matches
// "image/png". Both must end at the same index, so a prefix never matches; a null pointer never
// matches.
bool SameTextNoCase(const WCHAR* wide, const std::string& text) {
  if (!wide) return false;
  size_t i = 0;
  for (; wide[i] && i < text.size(); ++i) {
    char16_t a = wide[i], b = static_cast<unsigned char>(text[i]);
    if (a >= 'A' && a <= 'Z') a += 32;
    if (b >= 'A' && b <= 'Z') b += 32;
    if (a != b) return false;
  }
  return wide[i] == 0 && i == text.size();
}

}  // namespace

const Api& Gdip() { return gApi; }

const std::vector<const char*>& BoundNames() { return kNames; }

bool IsOptionalName(const std::string& name) {
  return std::any_of(std::begin(kOptional), std::end(kOptional),
                     [&](const char* n) { return name == n; });
}

void* BoundAddress(const std::string& name) {
  auto it = gBound.find(name);
  return it == gBound.end() ? nullptr : it->second;
}

// The lookup is passed in, so a binding can be built from any source; on failure the binding holds
// only the names found before the missing required one.
bool BindGdiPlusNames(const std::function<void*(const char*)>& lookup, GdiPlusBinding& binding) {
  binding.clear();
  for (const char* name : kNames) {
    void* address = lookup(name);
    if (address) {
      binding[name] = address;
    } else if (!IsOptionalName(name)) {
      return false;
    }
  }
  return true;
}

void LoadGdiPlus() {
  if (Loaded) return;
  // The library stays mapped after dlclose, so that the leak check at exit still names what
  // it allocated.
  gLibrary = dlopen(GdiPlusLibraryName.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  // Without a handle nothing was bound and nothing needs closing; Loaded stays false.
  if (!gLibrary) return;
  GdiPlusBinding binding;
  // The lambda reads gLibrary, which was set just above.
  Loaded = BindGdiPlusNames([](const char* name) { return dlsym(gLibrary, name); }, binding);
  if (Loaded) {
    // Moved in before FillApi, which reads the addresses out of gBound.
    gBound = std::move(binding);
    FillApi();
    auto startup = reinterpret_cast<GpStatus (*)(ULONG_PTR*, const StartupInput*, StartupOutput*)>(
        BoundAddress("GdiplusStartup"));
    // Version 1, no debug callback, the background thread suppressed and external codecs allowed.
    StartupInput input{1, nullptr, 1, 0};
    gOutput = StartupOutput{};
    // GdiplusStartup is a required name, so after a successful binding its address is present.
    GpStatus status = startup(&gToken, &input, &gOutput);
    // With the background thread suppressed, the hook stands in for it.
    if (status == Ok && gOutput.NotificationHook) status = gOutput.NotificationHook(&gToken);
    // The output is cleared so that no unhook from a failed startup is kept for later.
    if (status != Ok) {
      Loaded = false;
      gOutput = StartupOutput{};
    }
  }
  // Reached both when a required name is missing and when startup fails.
  if (!Loaded) CloseLibrary();
}

bool GdiPlusAvailable() {
  // A failed load is not remembered: each call while unloaded tries again.
  if (!Loaded) LoadGdiPlus();
  return Loaded;
}

// Unhook comes before shutdown, both with the startup token; when not loaded only the reset at the
// end runs.
void FinalizeGdiPlus() {
  if (Loaded) {
    if (gOutput.NotificationUnhook) gOutput.NotificationUnhook(gToken);
    auto shutdown = reinterpret_cast<void (*)(ULONG_PTR)>(BoundAddress("GdiplusShutdown"));
    if (shutdown) shutdown(gToken);
  }
  gOutput = StartupOutput{};
  CloseLibrary();
  Loaded = false;
}

// Every failure returns 1 rather than a GDI+ status. The size check refuses a block too small for
// count records: with 104-byte records, count 5 needs at least 520 bytes.
GpStatus GetEncoderClsid(const std::string& mimeType, CLSID& clsid) {
  if (!GdiPlusAvailable()) return 1;
  UINT count = 0, size = 0;
  if (gApi.GdipGetImageEncodersSize(&count, &size) != Ok || count < 1 || size < count * sizeof(ImageCodecInfo))
    return 1;
  // The MimeType pointers are read while this block is alive.
  std::unique_ptr<unsigned char[]> block(new unsigned char[size]);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(block.get());
  if (gApi.GdipGetImageEncoders(count, size, codecs) != Ok) return 1;
  for (UINT i = 0; i < count; ++i) {
    if (SameTextNoCase(codecs[i].MimeType, mimeType)) {
      clsid = codecs[i].Clsid;
      return 0;
    }
  }
  return 1;
}

// ---------------------------------------------------------------- units loader

void TGPUnitsLoader::AddUnit(Procedure init, Procedure final) {
  // initsRan_ is set even when no start procedure is given, which lets RunFinalizations run later.
  if (init) init();
  initsRan_ = true;
  if (final) finals_.push_back(final);
}

// Only the first matching entry is removed and run; an unknown procedure runs nothing.
void TGPUnitsLoader::RemoveAndRunFinalization(Procedure final) {
  auto it = std::find(finals_.begin(), finals_.end(), final);
  if (it == finals_.end()) return;
  finals_.erase(it);
  final();
}

// Each procedure is popped before it is called, so none stays on the list after it has run.
void TGPUnitsLoader::RunFinalizations() {
  if (!initsRan_) return;
  while (!finals_.empty()) {
    Procedure last = finals_.back();
    finals_.pop_back();
    last();
  }
}

namespace {
// Created by the first UnitsLoader call and destroyed by FinalizeGdiPlusApiUnit, so a later call
// starts a fresh loader whose initsRan_ is false.
std::unique_ptr<TGPUnitsLoader> gUnitsLoader;
// Start procedure of the API unit: marks GDI+ as not loaded so that the first GdiPlusAvailable
// loads it.
void ResetLoaded() { Loaded = false; }
}  // namespace

TGPUnitsLoader& UnitsLoader() {
  if (!gUnitsLoader) gUnitsLoader = std::make_unique<TGPUnitsLoader>();
  return *gUnitsLoader;
}

void InitializeGdiPlusApiUnit() {
  // GDI+ itself is loaded on the first GdiPlusAvailable().
  UnitsLoader().AddUnit(ResetLoaded, FinalizeGdiPlus);
}

// FinalizeGdiPlus was registered by InitializeGdiPlusApiUnit, so it runs after any end procedure
// registered after it.
void FinalizeGdiPlusApiUnit() {
  if (!gUnitsLoader) return;
  gUnitsLoader->RunFinalizations();
  gUnitsLoader.reset();
}

}  // namespace gdiplus
