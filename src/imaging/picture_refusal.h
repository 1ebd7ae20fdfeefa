#pragma once
// Why a picture was refused: the readers report a kind and its details, and
// PictureRefusal::Text puts them into words in French, Spanish or English.
#include <initializer_list>
#include <string>

// The languages of the refusal texts, numbered as the program numbers its languages.
enum class PictureLanguage { French = 1, Spanish = 2, English = 3 };

// What refused the picture; the comment names the details each kind's text says.
enum class PictureRefusalKind {
  None,
  // The file.
  UnknownExtension,  // name: the extension
  FileNotFound,
  CannotRead,        // detail: the system's reason
  FileTooLarge,      // numbers[0]: its bytes
  TiffContent,
  UnknownContent,
  // The size a header declares.
  InvalidSize,       // numbers: width, height
  TooLarge,          // numbers: width, height, the most pixels allowed
  // The chunks of a PNG file.
  NoPngSignature,
  NoHeader,
  BadDepth,          // numbers: bit depth, colour type
  BadMethod,
  NoEnd,
  BadChunkType,      // name: the type's bytes; numbers[0]: the chunk's offset
  BadChunkLength,    // name: the chunk; numbers[0]: its length
  ChunkPastEnd,      // name: the chunk; numbers: its length, the bytes left
  CrcMissing,        // name: the chunk
  CrcWrong,          // name: the chunk
  NoPalette,
  NoPixels,
  // What the data can fill.
  NotEnoughData,     // numbers: width, height, the data's bytes (IDAT, scans, image data)
  DataEndsEarly,
  // The decoders.
  OutOfMemory,
  UnexpectedEnd,
  UnexpectedTransform,
  DecoderFailed,     // detail: the decoder's own words (libpng, libjpeg, Qt)
  // GDI+.
  GdiPlusStatus,     // numbers[0]: the status GDI+ returned
  NotPng,
  NotPngContent,     // name: the format the content shows
  GdiPlusUnavailable,
  EmptyBitmap,
  MissingPixels,
  // The markers and scans of a JPEG file.
  BadMarkerLength,   // name: the marker ("APP0", "DHT"...); numbers[0]: its length field
  ScanOutOfProgression,  // numbers[0]: the scan's number, from 1
  TooManyScans,      // numbers: the scans, the most a whole progression of the frame holds
  // The work a JPEG file's scans ask and the components they name.
  ScansTooCostly,    // numbers: the passes over the frame its scans ask, the most allowed
  SharedComponentId,  // numbers: the identifier, the scan naming it, from 1
  Count  // not a kind: the number of kinds
};

// A refusal with its details. Its text is, in this order: the file and ": " (when named),
// the reader and ": " (when named), then the kind's text with the details in place.
struct PictureRefusal {
  PictureRefusalKind kind = PictureRefusalKind::None;
  std::string name;           // a chunk's type, an extension, a content's format
  long long numbers[3] = {};  // lengths, sizes, an offset, a status
  std::string detail;         // a library's or the system's own words, quoted as they are
  std::string reader;         // "PNG", "JPEG", "GDI+", "BMP"...: the reader that refused
  std::string file;           // the picture file

  PictureRefusal() = default;
  // A refusal of that kind with its numbers, in order (at most three).
  explicit PictureRefusal(PictureRefusalKind kind, std::initializer_list<long long> numbers = {});
  // Set a detail and give the refusal back, so that they chain.
  PictureRefusal& Named(std::string text);
  PictureRefusal& Quoting(std::string words);
  PictureRefusal& By(std::string readerName);
  PictureRefusal& Of(std::string path);

  // The refusal in words, in `language` (French for a value that is no language).
  std::string Text(PictureLanguage language = PictureLanguage::French) const;
};
