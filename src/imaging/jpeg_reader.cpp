// JPEG pictures through libjpeg, from the file's bytes in memory. Before libjpeg takes the
// picture's memory (or a progressive file's whole-image coefficient buffers), the size the
// frame declares is checked against the loader's limit and the file's scans against the least
// data that frame needs (JpegScansFillFrame). A file whose data ends before the decoder has
// all it needs (libjpeg warns of the premature end of the file, then that the entropy-coded
// data ran out) is refused as a cut file; a whole picture that lacks only its end marker loads.
#include <QByteArray>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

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
};

void ErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

// Notes the warnings that tell a cut file; prints nothing.
void OnMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  if (info->err->msg_code == JWRN_JPEG_EOF) err->endOfFile = true;
  else if (info->err->msg_code == JWRN_HIT_MARKER && err->endOfFile) err->dataRanOut = true;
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

}  // namespace

bool ReadJpegFile(const std::string& path, QImage& image, PictureRefusal& refusal) {
  QByteArray bytes;
  if (!ReadPictureFile(path, bytes, refusal)) return false;
  const JpegScans scans = ReadJpegScans(bytes.constData(), static_cast<size_t>(bytes.size()));
  jpeg_decompress_struct info{};
  ErrorManager err{};
  info.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = OnMessage;
  // Every object that outlives a jump back here is made before it.
  QImage out;
  PictureRefusal refused;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    refusal = PictureRefusal(PictureRefusalKind::DecoderFailed).Quoting(err.message).By("JPEG");
    return false;
  }
  const auto refuse = [&](PictureRefusal why) {
    jpeg_destroy_decompress(&info);
    refusal = std::move(why);
    refusal.reader = "JPEG";
    return false;
  };
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // The size the header declares, and the data that must fill it, checked before the decoder
  // or the picture takes memory.
  if (!PictureSizeAllowed(info.image_width, info.image_height, refused)) return refuse(refused);
  if (!JpegScansFillFrame(FrameOf(info), scans.scans, refused)) return refuse(refused);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  // A progressive or multi-scan file is read whole here.
  if (err.dataRanOut) return refuse(PictureRefusal(PictureRefusalKind::DataEndsEarly));
  out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
  if (out.isNull()) return refuse(PictureRefusal(PictureRefusalKind::OutOfMemory));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
    if (err.dataRanOut) return refuse(PictureRefusal(PictureRefusalKind::DataEndsEarly));
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  image = std::move(out);
  return true;
}
