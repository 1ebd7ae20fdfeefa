// Mutated pictures through the picture loader: each loads or fails with a reason, never past
// the size limit (this test also runs under AddressSanitizer).
#include <gtest/gtest.h>

#include <QImage>

#include "gif_builder.h"
#include "hostile_pictures.h"
#include "imaging/picture_loader.h"
#include "jpeg_builder.h"
#include "mutations.h"
#include "test_support.h"

// Builds seed files in four formats, then each run mutates one seed chosen by a fixed-seed Mutator
// and loads it. A load must give a non-null picture no larger than kMaxPicturePixels, and a
// refusal must give a non-empty reason.
TEST(PictureMutation, MutatedPicturesLoadOrFailCleanly) {
  testing_support::TempFolder dir;
  struct Seed {
    std::string format, bytes;
  };
  std::vector<Seed> seeds;
  for (const char* f : {"png", "jpg", "bmp", "gif"}) {
    seeds.push_back({f, testing_support::RealPicture(f, 24, 16)});
    // Each format also gets a seed declaring 7000 x 7000 = 49000000 pixels, more than
    // kMaxPicturePixels, so mutations of it exercise the size limit as well as broken data.
    seeds.push_back({f, testing_support::PictureDeclaring(f, 7000, 7000)});
  }
  // Progressive and arithmetic-coded JPEGs, restart markers, a GIF of two images.
  const QImage pattern = testing_support::PatternPicture(40, 24);
  for (const testing_support::JpegOptions& options : {testing_support::JpegOptions{80, true},
                                                       testing_support::JpegOptions{80, true, true},
                                                       testing_support::JpegOptions{80, false, false, false, 1}})
    seeds.push_back({"jpg", testing_support::EncodeJpeg(pattern, options)});
  // CMYK and YCCK JPEGs, progressive and not.
  for (const testing_support::JpegInk ink : {testing_support::JpegInk::Cmyk, testing_support::JpegInk::Ycck}) {
    testing_support::JpegOptions options{80, ink == testing_support::JpegInk::Cmyk};
    options.ink = ink;
    seeds.push_back({"jpg", testing_support::EncodeCmykJpeg(testing_support::CmykPattern(40, 24), options)});
  }
  seeds.push_back({"gif", testing_support::GifFile(30, 20, {{0, 0, 30, 20, testing_support::GifLzw(std::string(600, '\x01'), 2), 2},
                                                           {5, 5, 10, 10, testing_support::GifLzw(std::string(100, '\x02'), 2), 2}})});
  testing_support::Mutator mutate(1234);
  testing_support::TimeBudget budget(4.0);
  int runs = 0, loaded = 0;
  // Always does at least 200 runs, then keeps going while the budget has time left, stopping at
  // 4000 runs at most.
  for (; runs < 4000 && (runs < 200 || budget.Left()); ++runs) {
    const Seed& s = seeds[mutate.Next(seeds.size())];
    // Reuses eight file names, p0 to p7, overwriting them, and keeps the seed's extension so each
    // mutant is opened as the format it was built from.
    const std::string path = dir / ("p" + std::to_string(runs % 8) + "." + s.format);
    testing_support::WriteFile(path, mutate(s.bytes));
    QImage image;
    std::string error;
    if (LoadPicture(path, image, error)) {
      ++loaded;
      EXPECT_FALSE(image.isNull());
      // Widens to long long before multiplying so that width times height cannot overflow int.
      EXPECT_LE(static_cast<long long>(image.width()) * image.height(), kMaxPicturePixels);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
  // At least one mutant must still load, so the run cannot pass by having every file refused.
  EXPECT_GT(loaded, 0);
}
