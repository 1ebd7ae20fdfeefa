// Mutated pictures through the picture loader: each loads or fails with a reason, never past
// the size limit (this test also runs under AddressSanitizer).
#include <gtest/gtest.h>

#include <QImage>

#include "hostile_pictures.h"
#include "imaging/picture_loader.h"
#include "mutations.h"
#include "test_support.h"

TEST(PictureMutation, MutatedPicturesLoadOrFailCleanly) {
  testing_support::TempFolder dir;
  struct Seed {
    std::string format, bytes;
  };
  std::vector<Seed> seeds;
  for (const char* f : {"png", "jpg", "bmp", "gif"}) {
    seeds.push_back({f, testing_support::RealPicture(f, 24, 16)});
    seeds.push_back({f, testing_support::PictureDeclaring(f, 7000, 7000)});
  }
  testing_support::Mutator mutate(1234);
  testing_support::TimeBudget budget(4.0);
  int runs = 0, loaded = 0;
  for (; runs < 4000 && (runs < 200 || budget.Left()); ++runs) {
    const Seed& s = seeds[mutate.Next(seeds.size())];
    const std::string path = dir / ("p" + std::to_string(runs % 8) + "." + s.format);
    testing_support::WriteFile(path, mutate(s.bytes));
    QImage image;
    std::string error;
    if (LoadPicture(path, image, error)) {
      ++loaded;
      EXPECT_FALSE(image.isNull());
      EXPECT_LE(static_cast<long long>(image.width()) * image.height(), kMaxPicturePixels);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
  EXPECT_GT(loaded, 0);
}
