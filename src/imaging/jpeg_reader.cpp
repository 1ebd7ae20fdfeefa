// JPEG pictures through libjpeg, from the file's bytes in memory. Before libjpeg takes the
// picture's memory (or a progressive file's whole-image coefficient buffers), the size the
// frame declares is checked against the loader's limit and the file's scans against the least
// data that frame needs (JpegScansFillFrame); before it spends its time on them, the scans
// against the steps of a progression (JpegScansFollowProgression) and their passes over the
// frame against a bound (JpegScansWithinWork), libjpeg's own warning of a bit sent twice
// stopping the decoding as a second guard. A scan that names an identifier several components
// share without telling them apart, which libjpeg would misread, is refused naming it. A
// segment whose length field is below 2 is refused as damaged, naming its marker, before
// libjpeg misreads it. A file whose bytes end inside a marker segment is refused as a cut
// file. So is a file whose bytes end inside a scan's entropy-coded data when that data cannot
// show itself whole: arithmetic-coded data always (its decoder reads zeros past the end, as
// it must for the trailing zeros its coder leaves out), Huffman-coded data when the decoder
// runs out of it (libjpeg warns of the premature end of the file, then that the data ran
// out), and so is a progressive file without its end marker whose scans stop short of their
// last steps (cut between two scans). A Huffman-coded picture whose scans are whole and that
// lacks only its end marker loads; an arithmetic-coded one lacking it is refused, nothing
// telling it from one cut in its last bytes. CMYK and YCCK
// pictures are decoded as CMYK and made RGB, their values taken as inverted (0 for full ink),
// as Adobe's programs write them with their marker; a file without the marker is read the same
// way, as Qt's reader, the web browsers and the picture tools read every CMYK JPEG.
#include "imaging/jpeg_reader.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

#include <jerror.h>  // after jpeglib.h, whose types it names

#include "imaging/jpeg_scans.h"
#include "imaging/picture_loader.h"

namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool endOfFile = false;  // libjpeg read past the last byte
  bool dataRanOut = false;  // ... and then needed entropy-coded data the file no longer held
  int bogusScan = 0;  // the scan that sent a coefficient's bit twice or out of order, from 1
};

void ErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

// Notes the warnings that tell a cut file, and stops the decoding at a scan that repeats or
// skips a step of the progression, before its data is decoded; prints nothing.
void OnMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  if (info->err->msg_code == JWRN_JPEG_EOF) {
    err->endOfFile = true;
  } else if (info->err->msg_code == JWRN_HIT_MARKER && err->endOfFile) {
    err->dataRanOut = true;
  } else if (info->err->msg_code == JWRN_BOGUS_PROGRESSION && info->is_decompressor) {
    err->bogusScan = reinterpret_cast<j_decompress_ptr>(info)->input_scan_number;
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
  }
}

// The frame as libjpeg read it from the header.
JpegFrame FrameOf(const jpeg_decompress_struct& info) {
  JpegFrame frame;
  frame.width = info.image_width;
  frame.height = info.image_height;
  frame.progressive = info.progressive_mode != 0;
  frame.arithmetic = info.arith_code != 0;
  for (int c = 0; c < info.num_components; ++c)
    frame.components.push_back({info.comp_info[c].component_id, info.comp_info[c].h_samp_factor,
                                info.comp_info[c].v_samp_factor});
  return frame;
}

// One row of CMYK samples made RGB: each colour is what its ink and the black ink leave of
// the white, rounded. The samples hold 255 - ink (Adobe's way).
void CmykRowToRgb(const JSAMPLE* cmyk, unsigned char* rgb, JDIMENSION width) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
    const int white = cmyk[3];
    for (int i = 0; i < 3; ++i) {
      const int left = cmyk[i];
      rgb[i] = static_cast<unsigned char>((left * white + 127) / 255);
    }
  }
}

}  // namespace

bool DecodeJpegBytes(const QByteArray& bytes, QImage& image, PictureRefusal& refusal, JpegProgressionCheck check) {
  const JpegScans scans = ReadJpegScans(bytes.constData(), static_cast<size_t>(bytes.size()));
  // A length below 2 would have libjpeg read the segment's own bytes as markers.
  if (scans.damagedMarker != 0) {
    refusal = PictureRefusal(PictureRefusalKind::BadMarkerLength, {scans.damagedLength})
                  .Named(JpegMarkerName(scans.damagedMarker));
    return false;
  }
  jpeg_decompress_struct info{};
  ErrorManager err{};
  info.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = OnMessage;
  // Every object that outlives a jump back here is made before it.
  QImage out;
  JpegFrame frame;
  std::vector<JSAMPLE> cmykRow;
  PictureRefusal refused;
  if (setjmp(err.jump)) {
    const int bogusScan = err.bogusScan;
    jpeg_destroy_decompress(&info);
    // Bytes that end inside a table or a header before the first scan leave libjpeg no picture:
    // the file is cut, whatever libjpeg then finds missing.
    refusal = bogusScan > 0         ? PictureRefusal(PictureRefusalKind::ScanOutOfProgression, {bogusScan})
              : scans.cutInSegment ? PictureRefusal(PictureRefusalKind::DataEndsEarly)
                                   : PictureRefusal(PictureRefusalKind::DecoderFailed).Quoting(err.message);
    return false;
  }
  const auto refuse = [&](PictureRefusal why) {
    jpeg_destroy_decompress(&info);
    refusal = std::move(why);
    return false;
  };
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // The size the header declares, the whole of the file's segments, the data that must fill
  // the frame and the steps of its scans, checked before the decoder or the picture takes
  // memory or time.
  frame = FrameOf(info);
  if (!PictureSizeAllowed(info.image_width, info.image_height, refused)) return refuse(refused);
  if (scans.cutInSegment) return refuse(PictureRefusal(PictureRefusalKind::DataEndsEarly));
  // libjpeg's arithmetic decoder reads zeros where the data ends, as it must where a scan's
  // trailing zero bytes were left out, and warns of nothing: only a marker after the data
  // shows that the last scan is whole.
  if (frame.arithmetic && scans.endsInData) return refuse(PictureRefusal(PictureRefusalKind::DataEndsEarly));
  // Without its end marker, a progressive file whose scans stop short of their last steps was
  // cut between two scans: libjpeg would show the steps it has as the whole picture.
  const bool allScansKept = scans.count == static_cast<long long>(scans.scans.size());
  if (!scans.endMarker && allScansKept && !JpegProgressionComplete(frame, scans.scans))
    return refuse(PictureRefusal(PictureRefusalKind::DataEndsEarly));
  if (!JpegScansNameTheirComponents(frame, scans, refused)) return refuse(refused);
  // A list of scans kept short holds more than any progression: refused below for its count.
  if (allScansKept && !JpegScansFillFrame(frame, scans.scans, refused)) return refuse(refused);
  if (check == JpegProgressionCheck::OnTheBytes &&
      (!JpegScansFollowProgression(frame, scans, refused) || !JpegScansWithinWork(frame, scans.scans, refused)))
    return refuse(refused);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  // A progressive or multi-scan file is read whole here.
  if (err.dataRanOut) return refuse(PictureRefusal(PictureRefusalKind::DataEndsEarly));
  out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
  if (out.isNull()) return refuse(PictureRefusal(PictureRefusalKind::OutOfMemory));
  if (cmyk) cmykRow.resize(static_cast<size_t>(info.output_width) * 4);
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW row = cmyk ? cmykRow.data() : out.scanLine(y);
    jpeg_read_scanlines(&info, &row, 1);
    if (err.dataRanOut) return refuse(PictureRefusal(PictureRefusalKind::DataEndsEarly));
    if (cmyk) CmykRowToRgb(cmykRow.data(), out.scanLine(y), info.output_width);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  image = std::move(out);
  return true;
}

bool ReadJpegFile(const std::string& path, QImage& image, PictureRefusal& refusal) {
  QByteArray bytes;
  if (!ReadPictureFile(path, bytes, refusal)) return false;
  if (DecodeJpegBytes(bytes, image, refusal)) return true;
  refusal.reader = "JPEG";
  return false;
}
