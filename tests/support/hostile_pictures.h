#pragma once
// Small picture files whose headers declare a size of the test's choosing: a real picture of a
// few pixels, its header then changed (checksums made right again).
#include <string>

namespace testing_support {

// The bytes of a picture file of the format ("jpg", "png", "bmp", "gif") whose header
// declares width x height.
std::string PictureDeclaring(const std::string& format, int width, int height);
// A real picture of that size and format (solid colour), for sizes that must load.
std::string RealPicture(const std::string& format, int width, int height);

}  // namespace testing_support
