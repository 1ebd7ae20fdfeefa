// JPEG and GIF files whose data cannot fill the picture they declare (a few hundred bytes for
// millions of pixels, cut files, a scan or an image missing), JPEG files whose scans repeat a
// step of their progression or pass over their picture far more often than real encoders'
// progressions do (a few KB for a decoding of many seconds), whose segments are cut or
// damaged, arithmetic-coded files cut in their data, and files whose components share an
// identifier, as disks hold them under their own name and under an accented ".png" name:
// each is refused with its reason, quickly, before the picture's memory (or libjpeg's
// coefficient buffers) is taken, or loads right.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "hostile_pictures.h"
#include "imaging/picture_loader.h"
#include "largest_allocation.h"
#include "test_support.h"
#include "work_clock.h"

using testing_support::HostilePicture;
using testing_support::LargestAllocationOf;

namespace {

// What the file and the picture its data can fill justify, plus room for the decoders' own
// small buffers.
size_t Justified(const HostilePicture& file) {
  const long long pixels = std::max<long long>(static_cast<long long>(file.width) * file.height,
                                               static_cast<long long>(file.filledWidth) * file.filledHeight);
  return std::max(file.bytes.size(), static_cast<size_t>(pixels) * 4) + (1u << 20);
}

// True when `text` holds `pattern`, each "*" in it standing for any text.
bool Holds(const std::string& text, const std::string& pattern) {
  size_t at = 0;
  for (size_t from = 0;;) {
    const size_t star = pattern.find('*', from);
    const std::string part = pattern.substr(from, star == std::string::npos ? std::string::npos : star - from);
    at = text.find(part, at);
    if (at == std::string::npos) return false;
    at += part.size();
    if (star == std::string::npos) return true;
    from = star + 1;
  }
}

}  // namespace

TEST(HostileJpegAndGif, EachIsRefusedBeforeItTakesThePicturesMemoryOrLoadsRight) {
  RegisterStandardPictureFormats();
  testing_support::TempFolder dir;
  for (const HostilePicture& file : testing_support::HostileJpegAndGifFiles()) {
    const std::string format = PictureFormatOfContent(file.bytes.data(), file.bytes.size());
    ASSERT_TRUE(format == "jpg" || format == "gif") << file.label;
    // Under its own name, and under a thumbnail's name with an accent and a blank, as a disk
    // holds it (UTF-8): the content decides.
    for (const std::string& name : {"CD3D_MODEL." + format, std::string("Modèle 3D.png")}) {
      const std::string what = file.label + ", as " + name;
      const std::string path = dir / name;
      testing_support::WriteFile(path, file.bytes);
      QImage image;
      std::string error;
      bool loaded = false;
      const testing_support::WorkClock work;
      const size_t largest = LargestAllocationOf([&] { loaded = LoadPicture(path, image, error); });
      const long long took = work.Milliseconds();
      EXPECT_LE(largest, Justified(file)) << what;
      if (file.width > 0) {
        ASSERT_TRUE(loaded) << what << ": " << error;
        EXPECT_EQ(image.size(), QSize(file.width, file.height)) << what;
      } else {
        EXPECT_FALSE(loaded) << what;
        EXPECT_TRUE(image.isNull()) << what;
        // Refused before its decoding, or as its data ends, within 2 s of processor time: a
        // bomb of repeated scans took 4 to 33 s.
        EXPECT_LT(took, 2000) << what;
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << what << ": " << error;
        EXPECT_TRUE(Holds(error, file.refusal)) << what << ": " << error;
      }
    }
  }
}
