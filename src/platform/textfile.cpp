#include "platform/textfile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/cp1252.h"
#include "platform/paths.h"

namespace platform {
namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string ErrnoText(int err) { return Utf8ToCp1252(std::strerror(err)); }

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error) {
  std::string native = Cp1252ToUtf8(path);
  int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, ErrnoText(errno));
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    SetError(error, ErrnoText(EISDIR));
    return false;
  }
  std::string out;
  if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      SetError(error, ErrnoText(err));
      return false;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  bytes.swap(out);
  return true;
}

void SplitTextLines(const std::string& bytes, Lines& lines) {
  lines.clear();
  size_t start = 0;
  const size_t n = bytes.size();
  const char* data = bytes.data();
  size_t i = 0;
  while (i < n) {
    char c = data[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(data + start, i - start);
      if (c == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
      ++i;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < n) lines.emplace_back(data + start, n - start);
}

bool ReadTextLines(const std::string& path, Lines& lines, std::string* error) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  SplitTextLines(bytes, lines);
  return true;
}

std::string JoinTextLines(const Lines& lines) {
  size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  std::string out;
  out.reserve(total);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

TextLayout DetectTextLayout(const std::string& bytes) {
  TextLayout layout;
  const size_t i = bytes.find_first_of("\r\n");
  if (i == std::string::npos) {
    layout.finalLineEnd = bytes.empty();
    return layout;
  }
  if (bytes[i] == '\n')
    layout.lineEnd = "\n";
  else if (i + 1 >= bytes.size() || bytes[i + 1] != '\n')
    layout.lineEnd = "\r";
  const char last = bytes.back();
  layout.finalLineEnd = last == '\n' || last == '\r';
  return layout;
}

std::string JoinTextLines(const Lines& lines, const TextLayout& layout) {
  size_t total = 0;
  for (const auto& l : lines) total += l.size() + layout.lineEnd.size();
  std::string out;
  out.reserve(total);
  for (size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    if (i + 1 < lines.size() || layout.finalLineEnd) out += layout.lineEnd;
  }
  return out;
}

bool IsUtf8Text(const std::string& bytes) {
  bool beyondAscii = false;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    beyondAscii = true;
    size_t len = 0;
    uint32_t cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07, min = 0x10000;
    else return false;
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return beyondAscii;
}

bool SafeReplaceFile(const std::string& path, const std::string& bytes, std::string* error) {
  std::string native = Cp1252ToUtf8(path);
  std::string folder = Cp1252ToUtf8(FolderOf(path));
  if (folder.empty()) folder = "./";
  std::string tmpl = folder + "." + Cp1252ToUtf8(FileNameOf(path)) + ".XXXXXX";
  std::string tmp = tmpl;
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    SetError(error, ErrnoText(errno));
    return false;
  }
  // A read-only file or folder stays as it is, even for root.
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0 && (st.st_mode & 0222) == 0) {
    ::close(fd);
    ::unlink(tmp.c_str());
    SetError(error, ErrnoText(EACCES));
    return false;
  }
  bool exists = ::stat(native.c_str(), &st) == 0;
  if (exists && (::access(native.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0)) {
    int err = (st.st_mode & 0222) == 0 ? EACCES : errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    SetError(error, ErrnoText(err));
    return false;
  }
  // Keep the permissions of the file being replaced, or the usual ones for a new file.
  if (exists) {
    ::fchmod(fd, st.st_mode & 07777);
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      SetError(error, ErrnoText(err));
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    SetError(error, ErrnoText(err));
    return false;
  }
  if (::rename(tmp.c_str(), native.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    SetError(error, ErrnoText(err));
    return false;
  }
  return true;
}

bool WriteTextLines(const std::string& path, const Lines& lines, std::string* error) {
  return SafeReplaceFile(path, JoinTextLines(lines), error);
}

}  // namespace platform
