// Peak memory of decoding one picture, side by side in one run: a PNG through each PNG reader
// of the picture loader (libpng, GDI+); one render in each format (PNG, baseline and
// progressive JPEG); small hostile files whose headers declare millions of pixels that their
// data cannot fill; JPEG files of a few KB whose scans repeat a step of their progression,
// beside a valid picture of the same size; valid arithmetic JPEGs of a few KB whose thousands
// of one-bit scans each pass over the picture, beside one-scan ones; and CMYK and YCCK JPEGs beside RGB ones of the
// same size. Each decode runs in a fresh process of its own, so that no peak hides another;
// the peak is the rise of the process's resident high-water mark (VmHWM) over the decode,
// given beside the decoded picture (width x height x 4 bytes); the hostile files' table gives
// the largest single block asked for too, which counts memory taken and never touched (the
// resident mark does not). The last three tables give the decode's time too, and, with
// --before, the same decodes through another build of this bench (an earlier version of the
// readers) beside this one's.
//   picture_memory_bench [--before <bench>]  a 6300 x 6300 picture (RGB and RGBA) and smaller
//                                            ones, then the formats and the hostile files
//   picture_memory_bench <file.png>...       those files, through both PNG readers
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "gif_builder.h"
#include "imaging/gdiplus_png_picture.h"
#include "imaging/picture_loader.h"
#include "jpeg_builder.h"
#include "largest_allocation.h"
#include "png_builder.h"

namespace {

long long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  const std::string key = std::string(field) + ":";
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return std::stoll(line.substr(key.size()));
  return -1;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

long long FileBytes(const std::string& path) {
  return static_cast<long long>(std::ifstream(path, std::ios::ate | std::ios::binary).tellg());
}

// The child: decodes `file` through `route` ("libpng", "gdiplus", or "standard": the loader's
// own readers) and prints the peak rise in kB, the width and height (0 0 when refused), the
// largest block asked for in bytes, the decode's time in ms, and the refusal on a second line.
int Decode(const std::string& route, const std::string& file) {
  RegisterStandardPictureFormats();
  if (route == "libpng") {
    RegisterPictureFormat("png", ReadPngFile);
  } else if (route == "gdiplus" && !gdiplus::PngImageRegistered()) {
    std::fprintf(stderr, "libgdiplus is not available\n");
    return 1;
  }
  // A first small decode of each format brings the readers' code and first buffers in, so
  // that the peak measured is the picture's.
  QImage image;
  std::string error;
  QTemporaryDir warmUp;
  const std::string small = warmUp.path().toStdString() + "/small";
  QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(small + ".png"), "PNG");
  WriteBytes(small + ".jpg", testing_support::EncodeJpeg(testing_support::SolidPicture(16, 16), {90, true}));
  WriteBytes(small + ".gif", testing_support::SolidGif(16, 16));
  for (const char* extension : {".png", ".jpg", ".gif"}) {
    if (!LoadPicture(small + extension, image, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  image = QImage();
  std::ofstream("/proc/self/clear_refs") << "5";  // the high-water mark starts again from here
  const long long before = StatusKb("VmHWM");
  bool loaded = false;
  size_t largest = 0;
  QElapsedTimer clock;
  {
    testing_support::LargestAllocation watch;
    clock.start();
    loaded = LoadPicture(file, image, error, PictureLanguage::English);
    largest = watch.Bytes();
  }
  const long long ms = clock.elapsed();
  const long long after = StatusKb("VmHWM");
  std::printf("%lld %d %d %zu %lld\n%s\n", after - before, image.width(), image.height(), largest, ms,
              loaded ? "" : error.c_str());
  return 0;
}

// A render-like picture: gradients and shapes, opaque or with a transparent background.
QImage RenderLike(int width, int height, bool alpha) {
  QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  image.fill(alpha ? Qt::transparent : QColor(20, 30, 60));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, width, height);
  sky.setColorAt(0, QColor(40, 90, 160));
  sky.setColorAt(1, QColor(220, 200, 120));
  p.setBrush(sky);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(width * 0.1, height * 0.1, width * 0.8, height * 0.8));
  p.setBrush(QColor(200, 40, 40, 200));
  p.drawRect(QRectF(width * 0.3, height * 0.45, width * 0.4, height * 0.1));
  p.end();
  return image;
}

std::string MakePicture(const QString& folder, int width, int height, bool alpha) {
  const QString name = QStringLiteral("%1/%2x%3%4.png").arg(folder).arg(width).arg(height).arg(alpha ? "a" : "");
  RenderLike(width, height, alpha).save(name, "PNG");
  return name.toStdString();
}

struct Peak {
  bool ok = false;
  long long kb = 0;
  long long width = 0, height = 0;
  long long largest = 0;  // bytes
  long long ms = -1;      // the decode's time; -1 when the child does not tell it
  std::string refusal;  // empty when the picture loaded
};

Peak Measure(const QString& program, const char* route, const std::string& file) {
  QProcess child;
  child.start(program, {QStringLiteral("--decode"), QString::fromLatin1(route), QString::fromStdString(file)});
  Peak peak;
  if (!child.waitForFinished(600000) || child.exitCode() != 0) {
    std::fprintf(stderr, "%s %s: %s\n", route, file.c_str(), child.readAllStandardError().constData());
    return peak;
  }
  const QByteArray out = child.readAllStandardOutput();
  peak.ok = std::sscanf(out.constData(), "%lld %lld %lld %lld %lld", &peak.kb, &peak.width, &peak.height,
                        &peak.largest, &peak.ms) >= 4;
  const qsizetype line = out.indexOf('\n');
  if (line >= 0) peak.refusal = out.mid(line + 1).trimmed().toStdString();
  return peak;
}

std::string NameOf(const std::string& file) { return file.substr(file.rfind('/') + 1); }

// Both PNG readers on each file.
bool PngReaders(const QString& program, const std::vector<std::string>& files) {
  std::printf("Peak memory of one decode, each in a fresh process (ratio: peak / decoded picture)\n");
  std::printf("%-22s %10s %11s %22s %22s\n", "picture", "file", "decoded", "libpng", "GDI+");
  for (const std::string& file : files) {
    const Peak libpng = Measure(program, "libpng", file);
    const Peak gdiplus = Measure(program, "gdiplus", file);
    if (!libpng.ok || !gdiplus.ok || !libpng.refusal.empty() || !gdiplus.refusal.empty()) return false;
    const double decodedMb = libpng.width * libpng.height * 4 / 1048576.0;
    std::printf("%-22s %7lld KB %8.1f MB %11.1f MB (%4.2fx) %11.1f MB (%4.2fx)\n", NameOf(file).c_str(),
                FileBytes(file) / 1024, decodedMb, libpng.kb / 1024.0, libpng.kb / 1024.0 / decodedMb,
                gdiplus.kb / 1024.0, gdiplus.kb / 1024.0 / decodedMb);
  }
  return true;
}

// One render in each format: the floor each format's reader needs.
bool Formats(const QString& program, const QString& folder) {
  const QImage render = RenderLike(2000, 1500, false);
  const std::string base = folder.toStdString() + "/render_2000x1500";
  render.save(QString::fromStdString(base + ".png"), "PNG");
  WriteBytes(base + "_baseline.jpg", testing_support::EncodeJpeg(render, {90, false}));
  WriteBytes(base + "_progressive.jpg", testing_support::EncodeJpeg(render, {90, true}));
  WriteBytes(base + "_progressive_444.jpg", testing_support::EncodeJpeg(render, {90, true, false, false}));
  WriteBytes(base + "_arithmetic_progressive.jpg", testing_support::EncodeJpeg(render, {90, true, true}));
  const struct {
    const char* what;
    const char* route;
    std::string file;
  } rows[] = {
      {"PNG (libpng)", "libpng", base + ".png"},
      {"PNG (GDI+)", "gdiplus", base + ".png"},
      {"JPEG baseline 4:2:0", "standard", base + "_baseline.jpg"},
      {"JPEG progressive 4:2:0", "standard", base + "_progressive.jpg"},
      {"JPEG progressive 4:4:4", "standard", base + "_progressive_444.jpg"},
      {"JPEG arith. progressive", "standard", base + "_arithmetic_progressive.jpg"},
  };
  std::printf("\nOne 2000 x 1500 render in each format, each decode in a fresh process (ratio: peak / 4 bytes a pixel)\n");
  std::printf("%-26s %10s %22s\n", "format", "file", "peak");
  for (const auto& row : rows) {
    const Peak peak = Measure(program, row.route, row.file);
    if (!peak.ok || !peak.refusal.empty()) return false;
    const double decodedMb = peak.width * peak.height * 4 / 1048576.0;
    std::printf("%-26s %7lld KB %11.1f MB (%4.2fx)\n", row.what, FileBytes(row.file) / 1024, peak.kb / 1024.0,
                peak.kb / 1024.0 / decodedMb);
  }
  return true;
}

// Small files whose headers declare millions of pixels.
bool HostileFiles(const QString& program, const QString& folder) {
  using namespace testing_support;
  const std::string base = folder.toStdString() + "/hostile_";
  const struct {
    const char* what;
    const char* route;
    std::string name, bytes;
  } rows[] = {
      {"progressive JPEG, 6324 x 6324", "standard", "progressive.jpg",
       JpegDeclaring(EncodeJpeg(SolidPicture(8, 8), {90, true, false, false}), 6324, 6324)},
      {"cut baseline JPEG, 6000 x 6000", "standard", "baseline.jpg",
       [] {
         const std::string whole =
             JpegDeclaring(EncodeJpeg(SolidPicture(8, 8), {90, false, false, true, 0, true}), 6000, 6000);
         return whole.substr(0, whole.size() - 2);
       }()},
      {"GIF, 6324 x 6324", "standard", "screen.gif",
       GifFile(6324, 6324, {{0, 0, 6324, 6324, GifLzw(std::string(4, '\x01'), 2), 2}})},
      {"GIF, 18763 x 1271, cut", "standard", "cut.gif",
       std::string("GIF89a\x4B\x49\xF7\x04\x00\x00\x00,\0\0\0\0\x4B\x49\xF7\x04\x00", 23)},
      {"PNG, 6000 x 6000 (libpng)", "libpng", "idat.png",
       PngHead(6000, 6000, 8, 2) + PngChunk("IDAT", Deflate(std::string(270, '\0'))) + PngChunk("IEND", "")},
      {"PNG, 6000 x 6000 (GDI+)", "gdiplus", "idat.png", ""},
  };
  std::printf("\nHostile files, each decode in a fresh process\n");
  std::printf("%-32s %8s %11s %14s  %s\n", "file", "bytes", "peak", "largest block", "outcome");
  for (const auto& row : rows) {
    const std::string file = base + row.name;
    if (!row.bytes.empty()) WriteBytes(file, row.bytes);
    const Peak peak = Measure(program, row.route, file);
    if (!peak.ok) return false;
    const std::string outcome = peak.refusal.empty() ? "loaded " + std::to_string(peak.width) + " x " +
                                                           std::to_string(peak.height)
                                                     : "refused: " + peak.refusal.substr(file.size() + 2);
    std::printf("%-32s %8lld %8.1f MB %11.1f MB  %s\n", row.what, FileBytes(file), peak.kb / 1024.0,
                peak.largest / 1048576.0, outcome.c_str());
  }
  return true;
}

// A file, then the time, peak and outcome of its decode by each program (the earlier build
// first, when given).
struct Timed {
  std::string what, file;
};

bool TimedTable(const QString& program, const QString& before, const std::vector<Timed>& rows) {
  std::vector<QString> programs;
  if (!before.isEmpty()) programs.push_back(before);
  programs.push_back(program);
  std::printf("%-40s %8s", "file", "bytes");
  for (size_t p = 0; p < programs.size(); ++p)
    std::printf("  | %-6s %8s %9s  %-46s", programs.size() == 2 && p == 0 ? "before" : "after", "time", "peak", "outcome");
  std::printf("\n");
  for (const Timed& row : rows) {
    std::printf("%-40s %8lld", row.what.c_str(), FileBytes(row.file));
    for (const QString& p : programs) {
      const Peak peak = Measure(p, "standard", row.file);
      if (!peak.ok) return false;
      std::string outcome = peak.refusal.empty() ? "loaded " + std::to_string(peak.width) + " x " +
                                                       std::to_string(peak.height)
                                                 : "refused: " + peak.refusal.substr(row.file.size() + 2);
      if (outcome.size() > 46) outcome = outcome.substr(0, 43) + "...";
      std::printf("  | %6s %5lld ms %6.1f MB  %-46s", "", peak.ms, peak.kb / 1024.0, outcome.c_str());
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  return true;
}

// Progressive JPEGs of a few KB whose scans repeat a step, beside the same pictures with each
// scan sent once: a 4000 x 4000 picture whose DC scan holds one bit a block (the least its
// frame asks) and whose luma refinement is sent 1,000 times, the same coded arithmetically,
// and an arithmetic 6000 x 6000 one whose luma's AC band is sent 1,000 times from its first
// bit.
bool RepeatedScans(const QString& program, const QString& before, const QString& folder) {
  using namespace testing_support;
  const std::string base = folder.toStdString() + "/scans_";
  const std::vector<std::pair<std::string, std::string>> files = {
      {"4000 x 4000, each scan once", JpegRepeatingRefinement(4000, 4000, 0)},
      {"4000 x 4000, refinement sent 300 times", JpegRepeatingRefinement(4000, 4000, 299)},
      {"4000 x 4000, refinement sent 1,000 times", JpegRepeatingRefinement(4000, 4000, 999)},
      {"arith. 4000 x 4000, each scan once", JpegRepeatingRefinement(4000, 4000, 0, true)},
      {"arith. 4000 x 4000, refinement x 1,000", JpegRepeatingRefinement(4000, 4000, 999, true)},
      {"arith. 6000 x 6000, each scan once", ArithmeticJpegRepeatingBand(6000, 6000, 0)},
      {"arith. 6000 x 6000, AC band x 1,000", ArithmeticJpegRepeatingBand(6000, 6000, 999)},
  };
  std::vector<Timed> rows;
  for (size_t i = 0; i < files.size(); ++i) {
    rows.push_back({files[i].first, base + std::to_string(i) + ".jpg"});
    WriteBytes(rows.back().file, files[i].second);
  }
  std::printf("\nProgressive JPEGs whose scans repeat a step, beside the same pictures sent once, each decode in a "
              "fresh process\n");
  return TimedTable(program, before, rows);
}

// Valid arithmetic JPEGs of a few KB whose progression sends one bit of one coefficient a scan,
// written by libjpeg's encoder from that scan script (OneBitScans), beside a one-scan picture
// of the same size (the CMYK one: its DC alone) and one of as many such scans as the bound
// allows: every scan is a pass over its component's blocks, however narrow.
bool LongProgressions(const QString& program, const QString& before, const QString& folder) {
  using namespace testing_support;
  const std::string base = folder.toStdString() + "/passes_";
  const std::vector<std::pair<std::string, std::string>> files = {
      {"arith. 6320 x 6320, one scan", EncodeJpeg(SolidPicture(6320, 6320), {90, false, true})},
      {"arith. 6320 x 6320, 88 scans (32 passes)", ArithmeticJpegOfOneBitScans(6320, 6320, 88)},
      {"arith. 6320 x 6320, 2,080 one-bit scans", ArithmeticJpegOfOneBitScans(6320, 6320, 2080)},
      {"arith. 4000 x 4000, one scan", EncodeJpeg(SolidPicture(4000, 4000), {90, false, true})},
      {"arith. 4000 x 4000, 88 scans (32 passes)", ArithmeticJpegOfOneBitScans(4000, 4000, 88)},
      {"arith. 4000 x 4000, 100 one-bit scans", ArithmeticJpegOfOneBitScans(4000, 4000, 100)},
      {"arith. 4000 x 4000, 1,000 one-bit scans", ArithmeticJpegOfOneBitScans(4000, 4000, 1000)},
      {"CMYK arith. 6320 x 6320, one scan", ArithmeticJpegOfOneBitScans(6320, 6320, 0, JpegInk::Cmyk)},
      {"CMYK arith. 6320 x 6320, 2,773 scans", ArithmeticJpegOfOneBitScans(6320, 6320, 2773, JpegInk::Cmyk)},
  };
  std::vector<Timed> rows;
  for (size_t i = 0; i < files.size(); ++i) {
    rows.push_back({files[i].first, base + std::to_string(i) + ".jpg"});
    WriteBytes(rows.back().file, files[i].second);
  }
  std::printf("\nValid arithmetic JPEGs of one bit a scan beside one-scan pictures of the same size, each decode in a "
              "fresh process\n");
  return TimedTable(program, before, rows);
}

// CMYK and YCCK JPEGs beside RGB ones of the same size (2000 x 1500, the inks and colours of a
// render-like picture).
bool Inks(const QString& program, const QString& before, const QString& folder) {
  using namespace testing_support;
  const QImage render = RenderLike(2000, 1500, false).convertToFormat(QImage::Format_RGB888);
  CmykPicture inks{2000, 1500, {}};
  inks.samples.reserve(size_t{2000} * 1500 * 4);
  for (int y = 0; y < 1500; ++y) {
    const unsigned char* rgb = render.constScanLine(y);
    for (int x = 0; x < 2000; ++x, rgb += 3) {
      const int k = 255 - std::max({rgb[0], rgb[1], rgb[2]});
      for (int i = 0; i < 3; ++i)
        inks.samples.push_back(static_cast<unsigned char>(k == 255 ? 0 : (255 - rgb[i] - k) * 255 / (255 - k)));
      inks.samples.push_back(static_cast<unsigned char>(k));
    }
  }
  const auto options = [](JpegInk ink, bool progressive, bool subsampled) {
    JpegOptions o{90, progressive, false, subsampled};
    o.ink = ink;
    return o;
  };
  const std::string base = folder.toStdString() + "/inks_";
  const std::vector<std::pair<std::string, std::string>> files = {
      {"RGB (YCbCr 4:4:4) baseline", EncodeJpeg(render, options(JpegInk::Rgb, false, false))},
      {"CMYK (Adobe) baseline", EncodeCmykJpeg(Inverted(inks), options(JpegInk::Cmyk, false, false))},
      {"YCCK (Adobe) baseline", EncodeCmykJpeg(Inverted(inks), options(JpegInk::Ycck, false, false))},
      {"RGB (YCbCr 4:4:4) progressive", EncodeJpeg(render, options(JpegInk::Rgb, true, false))},
      {"CMYK (Adobe) progressive", EncodeCmykJpeg(Inverted(inks), options(JpegInk::Cmyk, true, false))},
      {"YCCK (Adobe) progressive", EncodeCmykJpeg(Inverted(inks), options(JpegInk::Ycck, true, false))},
  };
  std::vector<Timed> rows;
  for (size_t i = 0; i < files.size(); ++i) {
    rows.push_back({files[i].first, base + std::to_string(i) + ".jpg"});
    WriteBytes(rows.back().file, files[i].second);
  }
  std::printf("\nCMYK and YCCK JPEGs beside RGB ones, 2000 x 1500 (4 bytes a pixel: %.1f MB), each decode in a fresh "
              "process\n", 2000 * 1500 * 4 / 1048576.0);
  return TimedTable(program, before, rows);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--decode") return Decode(argv[2], argv[3]);
  QCoreApplication app(argc, argv);
  QTemporaryDir folder;
  const QString program = QCoreApplication::applicationFilePath();
  QString before;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--before" && i + 1 < argc) before = QString::fromLocal8Bit(argv[++i]);
    else files.push_back(argv[i]);
  }
  if (!files.empty()) return PngReaders(program, files) ? 0 : 1;
  files = {MakePicture(folder.path(), 640, 480, false), MakePicture(folder.path(), 1920, 1080, false),
           MakePicture(folder.path(), 4000, 3000, false), MakePicture(folder.path(), 6300, 6300, false),
           MakePicture(folder.path(), 6300, 6300, true)};
  if (!PngReaders(program, files) || !Formats(program, folder.path()) || !HostileFiles(program, folder.path()) ||
      !RepeatedScans(program, before, folder.path()) || !LongProgressions(program, before, folder.path()) ||
      !Inks(program, before, folder.path()))
    return 1;
  return 0;
}
