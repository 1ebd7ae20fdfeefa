// PNG pictures through GDI+: the binding, the picture class against libpng, broken
// pictures, the registration with the picture loader and the order of shut-down.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <cstring>
#include <filesystem>
#include <zlib.h>

#include "imaging/gdiplus_api.h"
#include "imaging/gdiplus_png_picture.h"
#include "imaging/picture_loader.h"
#include "platform/qtext.h"
#include "test_support.h"

using namespace gdiplus;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Collects every .png in the source tree's data/3D folder, sorted by name, as native paths.
// Several tests take front(), so the sort fixes which sample they use. Only the drawing test
// asserts a count, so an empty folder would make front() undefined in the others.
std::vector<std::string> SampleThumbnails() {
  std::vector<std::string> files;
  const QDir dir(QString::fromUtf8(PAKVUE_SOURCE_DIR "/data/3D"));
  for (const QString& name : dir.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
    files.push_back(platform::FromQ(dir.filePath(name)));
  return files;
}

// Sizes are checked first. Both images are then converted to ARGB32, so pictures in different
// formats (indexed, RGB32) compare by colour. Each row compares only width × 4 bytes, so padding
// after the pixels of a scan line never counts.
bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
  for (int row = 0; row < x.height(); ++row)
    if (std::memcmp(x.constScanLine(row), y.constScanLine(row), static_cast<size_t>(x.width()) * 4) != 0)
      return false;
  return true;
}

// Copies the bytes into a QByteArray, wraps them in a read-only QBuffer and hands that to
// LoadFromStream. Buffer and data end with this call. The picture is returned only for chaining,
// and no caller uses it.
TGPPNGImage* LoadBytes(TGPPNGImage& picture, const std::string& bytes) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  picture.LoadFromStream(buffer);
  return &picture;
}

// Most significant byte first, as PNG stores lengths and CRCs: 16 gives the bytes 00 00 00 10.
std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The length counts the data only, while the CRC covers type then data, starting from 0.
// Chunk("IEND", "") is 12 bytes: a zero length, the four type bytes and their CRC.
std::string Chunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return Be32(static_cast<uint32_t>(data.size())) + body + Be32(static_cast<uint32_t>(crc));
}

// A palette PNG of 16 x 2 pixels at `depth` bits with `colours` palette entries (red, green,
// blue, ...) and `alphas` tRNS entries: row 0 walks every index the depth allows, row 1
// holds the highest index only.
std::string PalettePng(int depth, int colours, int alphas) {
  // top is the highest index the depth allows: depth 1 gives 1, depth 2 gives 3, depth 8 gives
  // 255.
  const int width = 16, height = 2, top = (1 << depth) - 1;
  std::string ihdr = Be32(width) + Be32(height);
  // After width and height come the bit depth, colour type 3 (palette), and compression, filter
  // and interlace all 0.
  ihdr += {static_cast<char>(depth), 3, 0, 0, 0};
  std::string palette;
  // The full channel rotates with i % 3, so neighbouring entries differ. The 10 * i and 7 * i
  // products are narrowed to a byte, which only changes the colours.
  for (int i = 0; i < colours; ++i) palette += {static_cast<char>(i % 3 == 0 ? 200 : 10 * i), static_cast<char>(i % 3 == 1 ? 200 : 5), static_cast<char>(i % 3 == 2 ? 200 : 7 * i)};
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // filter: none
    // The byte count rounds the row's bits up: 16 pixels take 2 bytes at 1 bit, 8 bytes at 4 bits
    // and 16 bytes at 8 bits.
    std::string row((width * depth + 7) / 8, '\0');
    for (int x = 0; x < width; ++x) {
      // Row 0 cycles 0..top across the 16 pixels, so at depth 8 it only reaches index 15. Row 1 is
      // top throughout, which is past the palette whenever colours < top + 1.
      const int index = y == 0 ? x % (top + 1) : top;
      const int bit = x * depth;
      // Pixels are packed from the most significant bits. At depth 2, x = 1 starts at bit 2, so
      // its index shifts by 8 - 2 - 2 = 4 into bits 5..4 of byte 0.
      row[bit / 8] = static_cast<char>(static_cast<unsigned char>(row[bit / 8]) | (index << (8 - depth - bit % 8)));
    }
    raw += row;
  }
  // compressBound gives the worst-case size. compress2 (level 9) writes the real length back into
  // packedSize, which the resize then keeps.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 9);
  packed.resize(packedSize);
  std::string png = "\x89PNG\r\n\x1a\n" + Chunk("IHDR", ihdr) + Chunk("PLTE", palette);
  // tRNS goes between PLTE and IDAT, giving the first `alphas` palette entries the same alpha
  // byte; with 0 alphas the chunk is left out.
  if (alphas > 0) png += Chunk("tRNS", std::string(static_cast<size_t>(alphas), '\x80'));
  return png + Chunk("IDAT", packed) + Chunk("IEND", "");
}

// A failed ASSERT in SetUp ends the test before its body, so every fixture test needs libgdiplus.
// Registration comes first because it is what loads the library.
class GdiPlus : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStandardPictureFormats();
    ASSERT_TRUE(GdiPlusAvailable()) << "libgdiplus is installed by scripts/install-deps.sh";
  }
};

}  // namespace

TEST_F(GdiPlus, BindsEveryNameButTheFourLibgdiplusLacks) {
  // Every required name must have a real address; optional ones may be null.
  for (const char* name : BoundNames()) {
    if (IsOptionalName(name)) continue;
    EXPECT_NE(BoundAddress(name), nullptr) << name;
  }
  // The total number of names bound is fixed here, so adding or removing a name means changing
  // this count.
  EXPECT_EQ(BoundNames().size(), 97u + 2u);
  for (const char* absent : {"GdipCreateBitmapFromGdiDib", "GdipCreateCachedBitmap", "GdipDeleteCachedBitmap",
                             "GdipDrawCachedBitmap"})
    EXPECT_TRUE(IsOptionalName(absent)) << absent;
  EXPECT_FALSE(IsOptionalName("GdipCloneBitmapAreaI"));
}

// Drives BindGdiPlusNames with a fake resolver, into a separate binding, and checks that the live
// library's addresses stay untouched.
TEST(GdiPlusBinding, AMissingRequiredNameStopsTheBindingThere) {
  RegisterStandardPictureFormats();
  ASSERT_TRUE(GdiPlusAvailable());
  // These are captured before any fake binding, so they can be compared afterwards.
  void* const liveShutdown = BoundAddress("GdiplusShutdown");
  void* const liveAlloc = BoundAddress("GdipAlloc");
  std::vector<std::string> asked;
  // Static, so its address outlives the calls and stands apart from any real symbol address.
  static int dummy;
  // Each resolver records every name it is asked for and returns null for just `missing`, and
  // &dummy otherwise.
  auto refusing = [&](const std::string& missing) {
    return [&asked, missing](const char* name) -> void* {
      asked.push_back(name);
      return missing == name ? nullptr : &dummy;
    };
  };
  GdiPlusBinding binding;
  EXPECT_FALSE(BindGdiPlusNames(refusing("GdipCloneBitmapAreaI"), binding));
  // The last name asked is the missing one, so lookup stops at the first missing required name.
  EXPECT_EQ(asked.back(), "GdipCloneBitmapAreaI");
  asked.clear();
  EXPECT_FALSE(BindGdiPlusNames(refusing("GdipFree"), binding));
  // GdipAlloc and GdipFree are the first two names looked up, so nothing past GdipFree is asked
  // for.
  EXPECT_EQ(asked.size(), 2u) << "the names after the missing one are not looked up";
  EXPECT_EQ(binding.count("GdipAlloc"), 1u);
  EXPECT_EQ(binding.count("GdipFree"), 0u);
  // The earlier call bound GdipAlloc, GdipFree and more before failing, yet only GdipAlloc is left
  // now. Each call therefore starts from an empty binding.
  EXPECT_EQ(binding.size(), 1u);
  asked.clear();
  // A missing optional name does not fail the binding: all names are asked for, and the optional
  // one is simply left out.
  EXPECT_TRUE(BindGdiPlusNames(refusing("GdipDrawCachedBitmap"), binding));
  EXPECT_EQ(asked.size(), BoundNames().size());
  EXPECT_EQ(binding.count("GdipDrawCachedBitmap"), 0u) << "optional";
  // The library in use keeps its own names: shutting it down later calls the real ones.
  EXPECT_TRUE(Loaded);
  EXPECT_EQ(BoundAddress("GdiplusShutdown"), liveShutdown);
  EXPECT_EQ(BoundAddress("GdipAlloc"), liveAlloc);
  EXPECT_NE(liveShutdown, static_cast<void*>(&dummy));
}

TEST_F(GdiPlus, RegistersAheadOfThePngCodecAndFindsThePngEncoder) {
  EXPECT_TRUE(PngImageRegistered());
  EXPECT_STREQ(PngImageDescription(), "PNG graphics through GDI+");
  EXPECT_EQ(ImageClass, &kTGPImageClass);
  // A zero CLSID would mean no PNG encoder was found, so the one found must differ from it.
  CLSID zero{};
  EXPECT_NE(std::memcmp(&PngEncoderClsid(), &zero, sizeof zero), 0);
  // A PNG whose compressed pixels are damaged, its chunks whole with the right CRCs, through
  // the loader reports GDI+'s refusal, not libpng's.
  TempFolder tmp;
  // Takes the first "IDAT" in the file as the chunk type. Its length is the four big-endian bytes
  // just before it.
  std::string damaged = ReadFile(SampleThumbnails().front());
  const size_t type = damaged.find("IDAT");
  const uint32_t length = (static_cast<uint32_t>(static_cast<unsigned char>(damaged[type - 4])) << 24) |
                          (static_cast<unsigned char>(damaged[type - 3]) << 16) |
                          (static_cast<unsigned char>(damaged[type - 2]) << 8) | static_cast<unsigned char>(damaged[type - 1]);
  std::string pixels = damaged.substr(type + 4, length);
  // Bytes 8..23 of the compressed data are overwritten and the first 8, the zlib header among
  // them, are kept. This needs an IDAT of at least 24 bytes.
  pixels.replace(8, 16, std::string(16, '\x5A'));
  // The whole chunk (4 length + 4 type + data + 4 CRC = 12 + length) is swapped for one of the
  // same length with a freshly computed CRC, so a CRC check cannot catch the damage.
  damaged.replace(type - 4, 12 + length, Chunk("IDAT", pixels));
  WriteFile(tmp / "damaged.png", damaged);
  QImage image;
  std::string error;
  EXPECT_FALSE(LoadPicture(tmp / "damaged.png", image, error));
  EXPECT_NE(error.find("GDI+"), std::string::npos) << error;
}

TEST_F(GdiPlus, EverySampleThumbnailDecodesAndDrawsAsLibpngDoes) {
  const auto files = SampleThumbnails();
  // A floor on the count, so a missing or moved sample folder fails instead of passing with no
  // files.
  ASSERT_GE(files.size(), 40u);
  for (const auto& file : files) {
    QImage reference, decoded;
    PictureRefusal refusal;
    ASSERT_TRUE(ReadPngFile(file, reference, refusal)) << file << ": " << refusal.Text();
    ASSERT_TRUE(ReadPngThroughGdiPlus(file, decoded, refusal)) << file << ": " << refusal.Text();
    EXPECT_TRUE(SamePixels(reference, decoded)) << file;

    TGPPNGImage picture;
    ASSERT_TRUE(picture.LoadFromFile(file)) << file;
    EXPECT_EQ(picture.Width(), reference.width());
    EXPECT_EQ(picture.Height(), reference.height());
    // Both canvases start magenta, so any transparency or unpainted area shows up the same way in
    // both, and any difference in drawing shows as a pixel mismatch.
    QImage drawn(reference.size(), QImage::Format_ARGB32), expected(reference.size(), QImage::Format_ARGB32);
    drawn.fill(Qt::magenta);
    expected.fill(Qt::magenta);
    {
      QPainter p(&drawn);
      // Drawn into a rectangle of the picture's own size, so no scaling takes place and the result
      // must match drawImage at the origin.
      picture.Draw(p, drawn.rect());
    }
    {
      QPainter p(&expected);
      p.drawImage(0, 0, reference);
    }
    EXPECT_TRUE(SamePixels(drawn, expected)) << file;
  }
}

// Most cases have fewer colours than the depth allows. {8, 255} is one short of 256, {4, 16} is
// full, and {1, 2, 1} is full with a tRNS entry.
TEST_F(GdiPlus, IndicesPastAShortPaletteDecodeAsLibpngDecodesThem) {
  struct Case {
    int depth, colours, alphas;
  } cases[] = {{1, 1, 0}, {2, 1, 0}, {2, 3, 0}, {4, 3, 0}, {8, 2, 0}, {8, 2, 1},
               {8, 255, 0}, {4, 16, 0}, {1, 2, 1}};
  TempFolder tmp;
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.depth) + " bits, " + std::to_string(c.colours) + " colours, " +
                             std::to_string(c.alphas) + " alphas";
    // The name uses depth and colours only, so {8, 2, 0} and {8, 2, 1} share p8_2.png. Each is
    // written before it is read, so the second simply overwrites the first.
    const std::string file = tmp / ("p" + std::to_string(c.depth) + "_" + std::to_string(c.colours) + ".png");
    WriteFile(file, PalettePng(c.depth, c.colours, c.alphas));
    QImage reference, decoded;
    PictureRefusal refusal;
    ASSERT_TRUE(ReadPngFile(file, reference, refusal)) << what << ": " << refusal.Text();
    // libpng: an index past the palette is opaque black.
    if (c.colours < (1 << c.depth)) { EXPECT_EQ(reference.pixel(0, 1), qRgba(0, 0, 0, 255)) << what; }
    ASSERT_TRUE(ReadPngThroughGdiPlus(file, decoded, refusal)) << what << ": " << refusal.Text();
    EXPECT_TRUE(SamePixels(reference, decoded)) << what;
    // SamePixels only says whether the images differ. These per-pixel checks on row 1, the
    // past-the-palette row, name the failing x.
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(decoded.pixel(x, 1), reference.pixel(x, 1)) << what << " at " << x;
    TGPPNGImage picture;
    // The same bytes go through the stream path as well, not only the file path.
    LoadBytes(picture, PalettePng(c.depth, c.colours, c.alphas));
    EXPECT_TRUE(SamePixels(picture.GetAsBitmap(), reference)) << what;
  }
}

TEST_F(GdiPlus, BrokenStreamsGiveAnEmptyPicture) {
  const std::string whole = ReadFile(SampleThumbnails().front());
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"truncated PNG", whole.substr(0, whole.size() / 3)},
      {"header only", whole.substr(0, 33)},
      {"junk", std::string(500, '\x5A')},
      {"shorter than a bitmap header", "BMxyz"},
      {"bitmap header without pixels", std::string("BM") + std::string(20, '\0')},
  };
  for (const auto& c : cases) {
    TGPPNGImage picture;
    LoadBytes(picture, c.bytes);
    EXPECT_TRUE(picture.Empty()) << c.what;
    EXPECT_EQ(picture.Width(), 0) << c.what;
    EXPECT_EQ(picture.Height(), 0) << c.what;
    // A broken stream still leaves an Image object, only without a handle. An empty stream (below)
    // leaves no Image at all.
    ASSERT_NE(picture.Image(), nullptr) << c.what;
    EXPECT_EQ(picture.Image()->Handle(), nullptr) << c.what;
    QImage canvas(20, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    picture.Draw(p, canvas.rect());  // draws nothing, and does not crash
    p.end();
    // The centre pixel stays white, so Draw painted nothing.
    EXPECT_EQ(canvas.pixel(10, 10), qRgb(255, 255, 255)) << c.what;
  }
  TGPPNGImage none;
  LoadBytes(none, "");
  EXPECT_EQ(none.Image(), nullptr) << "an empty stream gives no image";
}

TEST_F(GdiPlus, AWindowsBitmapStreamIsReadAsABitmap) {
  QImage bitmap(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) bitmap.setPixel(x, y, qRgb(x * 30, y * 40, 99));
  QByteArray bmp;
  QBuffer out(&bmp);
  out.open(QIODevice::WriteOnly);
  // Qt writes the BMP, so the test needs no bitmap writer of its own.
  ASSERT_TRUE(bitmap.save(&out, "BMP"));
  TGPPNGImage picture;
  LoadBytes(picture, bmp.toStdString());
  ASSERT_FALSE(picture.Empty());
  EXPECT_TRUE(SamePixels(picture.GetAsBitmap(), bitmap));
}

TEST_F(GdiPlus, AHugeDeclaredSizeIsRefusedBeforeDecoding) {
  std::string png = ReadFile(SampleThumbnails().front());
  // IHDR width and height: 100000 x 100000.
  const unsigned char size[8] = {0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0};
  // Offset 16 is where IHDR's data starts (8 signature + 4 length + 4 type). Its first 8 bytes are
  // width and height. The IHDR CRC is not recomputed, yet the refusal must still name the size.
  png.replace(16, 8, reinterpret_cast<const char*>(size), 8);
  TGPPNGImage picture;
  LoadBytes(picture, png);
  EXPECT_TRUE(picture.Empty());
  EXPECT_NE(picture.Error().find("100000"), std::string::npos) << picture.Error();
  TempFolder tmp;
  WriteFile(tmp / "huge.png", png);
  QImage image;
  PictureRefusal refusal;
  // The file path must refuse the same size as the stream path.
  EXPECT_FALSE(ReadPngThroughGdiPlus(tmp / "huge.png", image, refusal));
  EXPECT_NE(refusal.Text().find("100000"), std::string::npos) << refusal.Text();
}

TEST_F(GdiPlus, AHugeFileIsRefusedBeforeItIsRead) {
  TempFolder tmp;
  WriteFile(tmp / "huge.png", ReadFile(SampleThumbnails().front()));
  // 300 << 20 bytes is 314,572,800. The refusal must come from the file's size, before any byte of
  // it is read.
  std::filesystem::resize_file(tmp / "huge.png", 300ll << 20);  // sparse: no disk is used
  QImage image;
  PictureRefusal refusal;
  EXPECT_FALSE(ReadPngThroughGdiPlus(tmp / "huge.png", image, refusal));
  EXPECT_NE(refusal.Text().find("trop grand"), std::string::npos) << refusal.Text();
  TGPPNGImage picture;
  EXPECT_FALSE(picture.LoadFromFile(tmp / "huge.png"));
  EXPECT_NE(picture.Error().find("trop grand"), std::string::npos) << picture.Error();
}

// Needs no GDI+. When the destination is larger in a dimension, the source shrinks by one pixel in
// that dimension only, as in 32 × 8 from 16 × 16 giving 15 × 16. A 1-pixel source is never
// narrowed, and equal or smaller destinations keep the source as it is.
TEST(GdiPlusDraw, EnlargingNarrowsTheSourceByOnePixel) {
  struct Case {
    QRect dest, src, expected;
  } cases[] = {
      {{0, 0, 32, 32}, {0, 0, 16, 16}, {0, 0, 15, 15}},
      {{0, 0, 16, 16}, {0, 0, 16, 16}, {0, 0, 16, 16}},
      {{0, 0, 8, 8}, {0, 0, 16, 16}, {0, 0, 16, 16}},
      {{0, 0, 32, 8}, {0, 0, 16, 16}, {0, 0, 15, 16}},
      {{0, 0, 32, 32}, {0, 0, 1, 1}, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(TGPImage::SourceForDraw(c.dest, c.src), c.expected) << c.dest.width();
}

TEST_F(GdiPlus, SavesAsPngAndAssignsThroughBitmaps) {
  TGPPNGImage empty;
  QByteArray written;
  QBuffer out(&written);
  out.open(QIODevice::WriteOnly);
  empty.SaveToStream(out);
  // An empty picture writes nothing, so the buffer below holds only the PNG that startsWith
  // checks.
  EXPECT_TRUE(written.isEmpty()) << "a picture without an image writes nothing";

  TGPPNGImage picture;
  ASSERT_TRUE(picture.LoadFromFile(SampleThumbnails().front()));
  picture.SaveToStream(out);
  ASSERT_TRUE(written.startsWith("\x89PNG"));
  TGPPNGImage again;
  LoadBytes(again, written.toStdString());
  // Writing the picture and reading it back keeps every pixel.
  EXPECT_TRUE(again.ComparePixels(picture));

  TGPPNGImage copy;
  copy.Assign(picture);
  EXPECT_TRUE(copy.ComparePixels(picture));
  QImage bitmap;
  // Round trip through a QImage: AssignTo fills it and Assign(QImage) builds a picture back from
  // it.
  picture.AssignTo(bitmap);
  TGPPNGImage fromBitmap;
  fromBitmap.Assign(bitmap);
  EXPECT_TRUE(fromBitmap.ComparePixels(picture));
  // A picture with an image never compares equal to an empty one.
  EXPECT_FALSE(fromBitmap.ComparePixels(empty));
}

TEST_F(GdiPlus, TheClipboardCarriesThePicture) {
  TGPPNGImage picture;
  ASSERT_TRUE(picture.LoadFromFile(SampleThumbnails().front()));
  // Round trip through the clipboard: the pasted picture must equal the one copied.
  picture.SaveToClipboardFormat();
  TGPPNGImage pasted;
  pasted.LoadFromClipboardFormat();
  EXPECT_TRUE(pasted.ComparePixels(picture));
}

TEST_F(GdiPlus, ShutDownReleasesEveryImageFirstAndThePngCodecServesAgain) {
  const std::string file = SampleThumbnails().front();
  TGPPNGImage alive;
  ASSERT_TRUE(alive.LoadFromFile(file));
  ASSERT_NE(alive.Image()->Handle(), nullptr);
  // Runs the registered end procedures. Images still alive must lose their handles before GDI+ is
  // shut down, so `alive` is emptied rather than left holding a dead handle.
  FinalizeGdiPlusUnits();
  EXPECT_FALSE(Loaded);
  EXPECT_EQ(alive.Image()->Handle(), nullptr) << "released before GDI+ shut down";
  EXPECT_TRUE(alive.Empty());
  EXPECT_FALSE(PngImageRegistered());
  QImage image, reference;
  PictureRefusal refusal;
  // With GDI+ gone, the loader falls back to the PNG codec, whose pixels equal libpng's.
  ASSERT_TRUE(LoadPicture(file, image, refusal)) << refusal.Text();
  ASSERT_TRUE(ReadPngFile(file, reference, refusal));
  EXPECT_TRUE(SamePixels(image, reference));
  // Registers again, so tests running later in this process find GDI+ loaded.
  RegisterStandardPictureFormats();
  EXPECT_TRUE(PngImageRegistered());
}

TEST(GdiPlusAbsent, ThePngCodecServesAndNothingElseChanges) {
  // Shut down first, so that the registration below really tries the absent library name.
  FinalizeGdiPlusUnits();
  const std::string saved = GdiPlusLibraryName;
  GdiPlusLibraryName = "libgdiplus-absent.so.0";
  RegisterStandardPictureFormats();
  EXPECT_FALSE(Loaded);
  EXPECT_FALSE(PngImageRegistered());
  // Without the library, ImageClass falls back to the null image class.
  EXPECT_EQ(ImageClass, &kTGPNullImageClass);
  for (const auto& file : SampleThumbnails()) {
    QImage image, reference;
    PictureRefusal refusal;
    ASSERT_TRUE(LoadPicture(file, image, refusal)) << refusal.Text();
    ASSERT_TRUE(ReadPngFile(file, reference, refusal));
    EXPECT_TRUE(SamePixels(image, reference)) << file;
  }
  TGPPNGImage picture;
  EXPECT_FALSE(picture.LoadFromFile(SampleThumbnails().front()));
  EXPECT_TRUE(picture.Empty());
  TempFolder tmp;
  // A PNG cut to 100 bytes must be refused by the PNG codec, so the error never mentions GDI+.
  WriteFile(tmp / "cut.png", ReadFile(SampleThumbnails().front()).substr(0, 100));
  QImage image;
  std::string error;
  EXPECT_FALSE(LoadPicture(tmp / "cut.png", image, error));
  EXPECT_EQ(error.find("GDI+"), std::string::npos) << error;

  // Restores the library name and registration so later tests find GDI+ again.
  FinalizeGdiPlusUnits();
  GdiPlusLibraryName = saved;
  RegisterStandardPictureFormats();
  EXPECT_TRUE(PngImageRegistered());
}

TEST(GdiPlusUnits, StartProceduresRunAtOnceEndProceduresLastFirst) {
  // Static, so the capture-less lambdas can reach it. It is cleared because a static keeps its
  // text when the test is repeated in the same process.
  static std::string log;
  log.clear();
  TGPUnitsLoader loader;
  loader.AddUnit([] { log += "i1 "; }, [] { log += "f1 "; });
  loader.AddUnit([] { log += "i2 "; }, [] { log += "f2 "; });
  // A null start procedure is allowed and only its end procedure is kept.
  loader.AddUnit(nullptr, [] { log += "f3 "; });
  EXPECT_EQ(log, "i1 i2 ");
  EXPECT_TRUE(loader.InitsRan());
  loader.RunFinalizations();
  // Start procedures run as each unit is added; end procedures run last-added first.
  EXPECT_EQ(log, "i1 i2 f3 f2 f1 ");
  EXPECT_EQ(loader.PendingFinalizations(), 0u);
}
