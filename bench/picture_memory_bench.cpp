// Peak memory of decoding one PNG picture through each PNG reader of the picture loader
// (libpng, GDI+), side by side in one run. Each decode runs in a fresh process of its own, so
// that no peak hides another; the peak is the rise of the process's resident high-water mark
// (VmHWM) over the decode, given beside the decoded picture (width x height x 4 bytes).
//   picture_memory_bench                 a 6300 x 6300 picture (RGB and RGBA) and smaller ones
//   picture_memory_bench <file.png>...   those files
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/gdiplus_png_picture.h"
#include "imaging/picture_loader.h"

namespace {

long long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  const std::string key = std::string(field) + ":";
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return std::stoll(line.substr(key.size()));
  return -1;
}

// The child: decodes `file` through `route` and prints the peak rise in kB, width and height.
int Decode(const std::string& route, const std::string& file) {
  RegisterStandardPictureFormats();
  if (route == "libpng") {
    RegisterPictureFormat("png", ReadPngFile);
  } else if (!gdiplus::PngImageRegistered()) {
    std::fprintf(stderr, "libgdiplus is not available\n");
    return 1;
  }
  // A first small decode brings the readers' code and first buffers in, so that the peak
  // measured is the picture's.
  QImage image;
  std::string error;
  QTemporaryDir warmUp;
  const std::string small = (warmUp.path() + QStringLiteral("/small.png")).toStdString();
  QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(small), "PNG");
  if (!LoadPicture(small, image, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  image = QImage();
  std::ofstream("/proc/self/clear_refs") << "5";  // the high-water mark starts again from here
  const long long before = StatusKb("VmHWM");
  if (!LoadPicture(file, image, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const long long after = StatusKb("VmHWM");
  std::printf("%lld %d %d\n", after - before, image.width(), image.height());
  return 0;
}

// A render-like picture: gradients and shapes, opaque or with a transparent background.
std::string MakePicture(const QString& folder, int width, int height, bool alpha) {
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
  const QString name = QStringLiteral("%1/%2x%3%4.png").arg(folder).arg(width).arg(height).arg(alpha ? "a" : "");
  image.save(name, "PNG");
  return name.toStdString();
}

struct Peak {
  bool ok = false;
  long long kb = 0;
  long long width = 0, height = 0;
};

Peak Measure(const QString& program, const char* route, const std::string& file) {
  QProcess child;
  child.start(program, {QStringLiteral("--decode"), QString::fromLatin1(route), QString::fromStdString(file)});
  Peak peak;
  if (!child.waitForFinished(600000) || child.exitCode() != 0) {
    std::fprintf(stderr, "%s %s: %s\n", route, file.c_str(), child.readAllStandardError().constData());
    return peak;
  }
  peak.ok = std::sscanf(child.readAllStandardOutput().constData(), "%lld %lld %lld", &peak.kb, &peak.width,
                        &peak.height) == 3;
  return peak;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--decode") return Decode(argv[2], argv[3]);
  QCoreApplication app(argc, argv);
  QTemporaryDir folder;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) files.push_back(argv[i]);
  if (files.empty()) {
    files = {MakePicture(folder.path(), 640, 480, false), MakePicture(folder.path(), 1920, 1080, false),
             MakePicture(folder.path(), 4000, 3000, false), MakePicture(folder.path(), 6300, 6300, false),
             MakePicture(folder.path(), 6300, 6300, true)};
  }
  const QString program = QCoreApplication::applicationFilePath();
  std::printf("Peak memory of one decode, each in a fresh process (ratio: peak / decoded picture)\n");
  std::printf("%-22s %10s %11s %22s %22s\n", "picture", "file", "decoded", "libpng", "GDI+");
  for (const std::string& file : files) {
    const Peak libpng = Measure(program, "libpng", file);
    const Peak gdiplus = Measure(program, "gdiplus", file);
    if (!libpng.ok || !gdiplus.ok) return 1;
    const double decodedMb = libpng.width * libpng.height * 4 / 1048576.0;
    const std::string name = file.substr(file.rfind('/') + 1);
    std::printf("%-22s %7lld KB %8.1f MB %11.1f MB (%4.2fx) %11.1f MB (%4.2fx)\n", name.c_str(),
                static_cast<long long>(std::ifstream(file, std::ios::ate | std::ios::binary).tellg()) / 1024,
                decodedMb, libpng.kb / 1024.0, libpng.kb / 1024.0 / decodedMb, gdiplus.kb / 1024.0,
                gdiplus.kb / 1024.0 / decodedMb);
  }
  return 0;
}
