#pragma once
// Small picture files whose headers declare a size of the test's choosing: a real picture of a
// few pixels, its header then changed (checksums made right again).
#include <string>
#include <vector>

namespace testing_support {

// The bytes of a picture file of the format ("jpg", "png", "bmp", "gif") whose header
// declares width x height.
std::string PictureDeclaring(const std::string& format, int width, int height);
// A real picture of that size and format (solid colour), for sizes that must load.
std::string RealPicture(const std::string& format, int width, int height);

// A picture file as a disk may hold it under a thumbnail's name (".png"), and what loading it
// must give: the size it shows when it loads, or a fragment of the reason it is refused.
struct HostilePicture {
  std::string label, bytes;
  int width = 0, height = 0;  // 0 x 0: refused
  std::string refusal;
  // For a file refused only once its decoding began (a cut file whose data could fill its
  // picture), the size of that picture, which the reader may take before it stops.
  int filledWidth = 0, filledHeight = 0;
};
// PNG files whose chunks claim more bytes than the file holds, compressed chunks that inflate
// far beyond the file, truncated files, and JPEG, GIF, BMP and TIFF bytes, all named ".png".
std::vector<HostilePicture> HostilePngFiles();
// JPEG and GIF files whose data cannot fill the picture they declare (a few bytes for millions
// of pixels, cut files, scans or images missing), with whole files for contrast.
std::vector<HostilePicture> HostileJpegAndGifFiles();

}  // namespace testing_support
