#pragma once
// Where a model's picture is looked for: its name in the thumbnail folder with one of four
// extensions, and what is said when none is there.
#include <string>

class QImage;

// The extensions tried, in this order.
constexpr const char* kModelPictureExtensions[4] = {".bmp", ".gif", ".jpg", ".png"};

// True when `base` (a path without extension) names a file of `folder` itself: the folder,
// then a name with no "/", "\", ".." or control character. A name leading elsewhere is never
// looked for.
bool ModelPictureInFolder(const std::string& folder, const std::string& base);

// The picture of `base`: `base` with each extension as written, the first that exists; else
// the same names in any letter case; else empty.
std::string FindModelPicture(const std::string& base);

// The names a search for `base` tried, for a "not found" line: the path, then the extensions,
// as "/pictures/RES_0805 (.bmp, .gif, .jpg, .png)".
std::string ModelPictureNamesTried(const std::string& base);

// Loads a model picture; a refusal is said in the language of the program's messages.
bool LoadModelPicture(const std::string& path, QImage& picture, std::string& error);
