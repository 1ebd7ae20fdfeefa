// JPEG pictures through libjpeg.
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

#include "imaging/picture_loader.h"
#include "platform/cp1252.h"
#include "platform/qtext.h"

namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

}  // namespace

bool ReadJpegFile(const std::string& path, QImage& image, PictureRefusal& refusal) {
  FILE* file = std::fopen(platform::Cp1252ToUtf8(path).c_str(), "rb");
  if (!file) {
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    refusal = PictureRefusal(PictureRefusalKind::CannotRead).Quoting(platform::FromQ(reason));
    return false;
  }
  jpeg_decompress_struct info{};
  ErrorManager err{};
  info.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  QImage out;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    refusal = PictureRefusal(PictureRefusalKind::DecoderFailed).Quoting(err.message).By("JPEG");
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  // The size the header declares, checked before the decoder or the picture takes memory.
  if (!PictureSizeAllowed(info.image_width, info.image_height, refusal)) {
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    refusal.reader = "JPEG";
    return false;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
               QImage::Format_RGB888);
  if (out.isNull()) {
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    refusal = PictureRefusal(PictureRefusalKind::OutOfMemory).By("JPEG");
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  image = std::move(out);
  return true;
}
