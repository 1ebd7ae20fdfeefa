// The picture size limit: ordinary thumbnails and renders load; a small file whose header
// declares a huge picture is refused by its size before any pixel memory is taken, and one
// that declares a picture within the limit that its data cannot fill, by its data.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <vector>

#include "hostile_pictures.h"
#include "imaging/picture_loader.h"
#include "largest_allocation.h"
#include "process_memory.h"
#include "test_support.h"

using testing_support::PictureDeclaring;
using testing_support::ProcessStatusKb;
using testing_support::RealPicture;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

struct Declared {
  const char* format;
  int width, height;
};

// Loads, for each case, a file of a few hundred bytes (named `prefix` and its width) whose
// header declares that picture: each is refused, the reason naming the file and the size
// between `lead` and `trail`, and the process's peak memory barely grows.
void ExpectRefusedWithLittleMemory(const char* prefix, const std::vector<Declared>& cases, const std::string& lead,
                                   const std::string& trail) {
  TempFolder dir;
  // The peak memory of this process from here on.
  testing_support::ResetResidentPeak();
  const long long peakBefore = ProcessStatusKb("VmPeak"), residentBefore = ProcessStatusKb("VmHWM");
  for (const Declared& c : cases) {
    const std::string path = dir / (prefix + std::to_string(c.width) + "." + c.format);
    const std::string bytes = PictureDeclaring(c.format, c.width, c.height);
    EXPECT_LT(bytes.size(), 1200u);
    WriteFile(path, bytes);
    QImage image;
    std::string error;
    EXPECT_FALSE(LoadPicture(path, image, error)) << path;
    EXPECT_TRUE(image.isNull());
    const std::string size = lead + std::to_string(c.width) + " x " + std::to_string(c.height) + trail;
    EXPECT_NE(error.find(size), std::string::npos) << error;
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
  }
  const long long peakAfter = ProcessStatusKb("VmPeak"), residentAfter = ProcessStatusKb("VmHWM");
  ASSERT_GT(peakBefore, 0);
  EXPECT_LT(peakAfter - peakBefore, 64 * 1024) << "kB of address space taken";
  EXPECT_LT(residentAfter - residentBefore, 32 * 1024) << "kB of memory taken";
}

}  // namespace

TEST(PictureLimits, ThumbnailsAndRendersUpToTheLimitLoad) {
  TempFolder dir;
  struct Case {
    const char* format;
    int width, height;
  };
  for (const Case& c : {Case{"png", 160, 120}, Case{"jpg", 160, 120}, Case{"bmp", 160, 120},
                        Case{"gif", 160, 120}, Case{"png", 3840, 2160}, Case{"jpg", 3840, 2160}}) {
    const std::string path = dir / (std::to_string(c.width) + "." + c.format);
    WriteFile(path, RealPicture(c.format, c.width, c.height));
    QImage image;
    std::string error;
    EXPECT_TRUE(LoadPicture(path, image, error)) << path << ": " << error;
    EXPECT_EQ(image.width(), c.width) << path;
    EXPECT_EQ(image.height(), c.height) << path;
  }
  PictureRefusal refusal;
  EXPECT_TRUE(PictureSizeAllowed(7680, 4320, refusal));  // 8K
  EXPECT_TRUE(PictureSizeAllowed(kMaxPicturePixels / 1000, 1000, refusal));
  EXPECT_FALSE(PictureSizeAllowed(kMaxPicturePixels / 1000 + 1, 1000, refusal));
  EXPECT_FALSE(PictureSizeAllowed(65536, 1, refusal));
  EXPECT_FALSE(PictureSizeAllowed(0, 10, refusal));
  EXPECT_FALSE(PictureSizeAllowed(-1, -1, refusal));
}

TEST(PictureLimits, HugeDeclaredPicturesAreRefusedByTheirSizeWithLittleMemory) {
  ExpectRefusedWithLittleMemory("huge_",
                                {
                                    {"jpg", 40960, 65368},   // 8 GB of pixels from a few hundred bytes
                                    {"png", 23170, 23170},   // 2 GB
                                    {"png", 1000000, 1000000},
                                    {"png", 7000, 7000},     // just over the limit
                                    {"bmp", 16000, 16000},
                                    {"gif", 65535, 65535},
                                },
                                "", "");
}

TEST(PictureLimits, PicturesWithinTheLimitThatTheirDataCannotFillAreRefusedWithLittleMemory) {
  // A few hundred bytes each, their headers declaring 36 to 40 million pixels.
  ExpectRefusedWithLittleMemory("sparse_",
                                {{"jpg", 6324, 6324}, {"jpg", 6000, 6000}, {"png", 6324, 6324},
                                 {"png", 6000, 6000}, {"gif", 6324, 6324}, {"gif", 18763, 1271}},
                                " ne peuvent remplir une image de ", " pixels");
}

TEST(PictureLimits, AFileOverTheFileLimitIsRefusedUnreadWhateverItsFormat) {
  // Real pictures, then made sparse files of the limit's size and one byte more (the disk
  // holds only their pictures): what follows a picture's end is read by no reader.
  TempFolder dir;
  const long long over = kMaxPictureFileBytes + 1;
  for (const char* format : {"bmp", "gif", "jpg", "png"}) {
    const std::string path = dir / (std::string("huge.") + format);
    WriteFile(path, RealPicture(format, 24, 16));
    std::filesystem::resize_file(path, static_cast<uintmax_t>(over));
    QImage image;
    std::string error;
    bool loaded = true;
    const size_t largest = testing_support::LargestAllocationOf([&] { loaded = LoadPicture(path, image, error); });
    EXPECT_FALSE(loaded) << format;
    EXPECT_TRUE(image.isNull()) << format;
    EXPECT_EQ(error, path + ": fichier d'image trop grand: " + std::to_string(over) + " octets") << format;
    EXPECT_LT(largest, size_t{1} << 20) << format;
  }
  // A bitmap at the limit loads, read as far as its pixels only.
  const std::string path = dir / "large.bmp";
  WriteFile(path, RealPicture("bmp", 24, 16));
  std::filesystem::resize_file(path, static_cast<uintmax_t>(kMaxPictureFileBytes));
  QImage image;
  std::string error;
  const size_t largest = testing_support::LargestAllocationOf([&] { EXPECT_TRUE(LoadPicture(path, image, error)) << error; });
  EXPECT_EQ(image.size(), QSize(24, 16));
  EXPECT_EQ(image.pixel(23, 15), 0xFF3070A0u);
  EXPECT_LT(largest, size_t{1} << 20);
}
