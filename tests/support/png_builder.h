#pragma once
// PNG files built byte by byte, for pictures no image writer makes: every colour type and bit
// depth, interlaced rows, chunks of any type and chunk lengths that lie.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace testing_support {

// A chunk: its length, type, data and CRC. `declared` replaces the length written.
std::string PngChunk(const std::string& type, const std::string& data, std::optional<uint32_t> declared = {});
// The signature and the IHDR chunk.
std::string PngHead(uint32_t width, uint32_t height, int bitDepth, int colourType, bool interlaced = false);
// zlib's compressed form of `raw`.
std::string Deflate(const std::string& raw);

// A PNG of width x height in that colour type and bit depth, its samples a pattern of x, y
// and the channel (a palette picture gets a palette of every index), Adam7-interlaced or not,
// with `extra` (whole chunks) placed before its pixels.
std::string PatternPng(int width, int height, int bitDepth, int colourType, bool interlaced,
                       const std::string& extra = "");
// A PNG of width x height in that colour type and bit depth whose samples `sample` gives
// (channel: 0 for grey, red or an index, then green, blue, alpha), not interlaced, with
// `palette` (PLTE's data, none when empty) and `extra` (whole chunks) before its pixels.
std::string SamplePng(int width, int height, int bitDepth, int colourType,
                      const std::function<uint32_t(int x, int y, int channel)>& sample, const std::string& palette = "",
                      const std::string& extra = "");
// An 8-bit RGB PNG of one colour, with `extra` placed before its pixels.
std::string SolidPng(int width, int height, uint32_t rgb, const std::string& extra = "");

}  // namespace testing_support
