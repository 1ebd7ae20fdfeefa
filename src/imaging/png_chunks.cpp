#include "imaging/png_chunks.h"

#include <cstdio>
#include <cstring>

#include "imaging/picture_loader.h"

namespace {

const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
constexpr size_t kChunkFrame = 12;  // length, type, CRC

uint32_t Be32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string TypeName(const char* type) {
  if (IsLetter(type[0]) && IsLetter(type[1]) && IsLetter(type[2]) && IsLetter(type[3])) return std::string(type, 4);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%02X %02X %02X %02X", static_cast<unsigned char>(type[0]),
                static_cast<unsigned char>(type[1]), static_cast<unsigned char>(type[2]),
                static_cast<unsigned char>(type[3]));
  return hex;
}

bool Same(const char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

}  // namespace

bool HasPngSignature(const char* data, size_t size) {
  return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool CheckPngChunks(const char* data, size_t size, PngHeader& header, std::string& reason) {
  if (!HasPngSignature(data, size)) {
    reason = "pas un fichier PNG (signature absente)";
    return false;
  }
  if (size < 8 + kChunkFrame + 13 || Be32(data + 8) != 13 || !Same(data + 12, "IHDR")) {
    reason = "en-tête IHDR absent ou invalide";
    return false;
  }
  const auto* ihdr = reinterpret_cast<const unsigned char*>(data + 16);
  header.width = Be32(data + 16);
  header.height = Be32(data + 20);
  header.bitDepth = ihdr[8];
  header.colourType = ihdr[9];
  header.interlace = ihdr[12];
  if (!PictureSizeAllowed(header.width, header.height, reason)) return false;
  for (size_t at = 8;;) {
    if (size - at < 8) {
      reason = "fichier PNG tronqué: pas de bloc IEND";
      return false;
    }
    const uint32_t length = Be32(data + at);
    const char* type = data + at + 4;
    const std::string name = TypeName(type);
    if (name.size() != 4) {
      reason = "bloc de type invalide (" + name + ") à l'octet " + std::to_string(at);
      return false;
    }
    if (length > 0x7FFFFFFFu) {
      reason = "bloc " + name + " de longueur invalide (" + std::to_string(length) + " octets)";
      return false;
    }
    // The data bytes the file still holds after the chunk's header, its CRC set apart.
    const size_t after = size - at - 8;
    const size_t left = after >= 4 ? after - 4 : 0;
    if (length > left) {
      reason = "bloc " + name + " de " + std::to_string(length) + " octets: il n'en reste que " +
               std::to_string(left) + " dans le fichier";
      return false;
    }
    if (after < 4) {
      reason = "bloc " + name + " tronqué: son CRC manque";
      return false;
    }
    at += kChunkFrame + length;
    if (Same(type, "IEND")) return true;
  }
}

size_t KeepPixelChunks(char* data, size_t size) {
  static const char* const kKept[] = {"tRNS", "gAMA", "cHRM", "sRGB", "sBIT", "bKGD", "pHYs"};
  size_t to = 8;
  for (size_t at = 8; size - at >= kChunkFrame;) {
    const size_t whole = kChunkFrame + Be32(data + at);
    const char* type = data + at + 4;
    bool keep = type[0] >= 'A' && type[0] <= 'Z';  // critical
    for (const char* name : kKept) keep = keep || Same(type, name);
    const bool end = Same(type, "IEND");
    if (keep) {
      if (to != at) std::memmove(data + to, data + at, whole);
      to += whole;
    }
    at += whole;
    if (end) break;
  }
  return to;
}
