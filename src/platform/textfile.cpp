#include "platform/textfile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/cp1252.h"
#include "platform/file_calls.h"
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

namespace {

// The file a path names once its symbolic links are followed (a link to a missing file names
// the file to create). False with the reason for a loop or an unreadable link.
bool FollowLinks(const std::string& native, std::string& target, std::string* error) {
  target = native;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4095) + 1, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<size_t>(n) >= link.size()) {
      SetError(error, ErrnoText(n < 0 ? errno : ENAMETOOLONG));
      return false;
    }
    link.resize(static_cast<size_t>(n));
    if (link.empty()) break;
    const size_t slash = target.rfind('/');
    target = link[0] == '/' || slash == std::string::npos ? link : target.substr(0, slash + 1) + link;
  }
  SetError(error, ErrnoText(ELOOP));
  return false;
}

// A new file in `folder` under a name no other file has, opened for writing; -1 and errno
// when none can be made.
int CreateTemporary(FileCalls& calls, const std::string& folder, const std::string& name,
                    std::string& tmp) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%d.%u.%04x", static_cast<int>(::getpid()), ++counter,
                  static_cast<unsigned>(std::rand() & 0xFFFF));
    tmp = folder + "." + name + suffix;
    const int fd = calls.Open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Flushes a folder's entries (a rename in it) to disk.
bool SyncFolder(FileCalls& calls, const std::string& folder, int& err) {
  const int fd = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    err = errno;
    return false;
  }
  const bool synced = calls.Fsync(fd) == 0;
  err = errno;
  const bool closed = calls.Close(fd) == 0;
  if (synced && !closed) err = errno;
  return synced && closed;
}

// Writes `bytes` to a new temporary file in `folder` (named after `name`) with permissions
// `mode` and flushes it to disk; false with errno's reason, no temporary file left.
bool WriteTemporary(FileCalls& calls, const std::string& folder, const std::string& name, const std::string& bytes,
                    mode_t mode, std::string& tmp, std::string* error) {
  const int fd = CreateTemporary(calls, folder, name, tmp);
  if (fd < 0) {
    SetError(error, ErrnoText(errno));
    return false;
  }
  auto fail = [&](int err, bool open) {
    if (open) calls.Close(fd);
    ::unlink(tmp.c_str());
    SetError(error, ErrnoText(err));
    return false;
  };
  if (calls.Fchmod(fd, mode) != 0) return fail(errno, true);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = calls.Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n < 0 ? errno : ENOSPC, true);
    done += static_cast<size_t>(n);
  }
  if (calls.Fsync(fd) != 0) return fail(errno, true);
  if (calls.Close(fd) != 0) return fail(errno, false);
  return true;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void SplitPath(const std::string& native, std::string& folder, std::string& name) {
  const size_t slash = native.rfind('/');
  folder = slash == std::string::npos ? "./" : native.substr(0, slash + 1);
  name = slash == std::string::npos ? native : native.substr(slash + 1);
}

}  // namespace

bool SafeReplaceFile(const std::string& path, const std::string& bytes, std::string* error, LinkRule links,
                     int newMode) {
  FileCalls& calls = CurrentFileCalls();
  // Through a symbolic link the file it points to is replaced and the link stays, unless the
  // link itself is to be replaced.
  std::string native = Cp1252ToUtf8(path);
  if (links == LinkRule::FollowLinks && !FollowLinks(Cp1252ToUtf8(path), native, error)) return false;
  std::string folder, name;
  SplitPath(native, folder, name);
  // A read-only file or folder stays as it is, even for root.
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0 && (st.st_mode & 0222) == 0) {
    SetError(error, ErrnoText(EACCES));
    return false;
  }
  // A link that is replaced is no file of its own: the new file gets the usual permissions.
  bool exists = ::lstat(native.c_str(), &st) == 0;
  if (exists && S_ISLNK(st.st_mode)) exists = links == LinkRule::FollowLinks && ::stat(native.c_str(), &st) == 0;
  if (exists && (::access(native.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0)) {
    SetError(error, ErrnoText((st.st_mode & 0222) == 0 ? EACCES : errno));
    return false;
  }
  if (exists && S_ISDIR(st.st_mode)) {
    SetError(error, ErrnoText(EISDIR));
    return false;
  }
  // The permissions of the file being replaced, or the usual ones for a new file.
  const mode_t mode = exists ? st.st_mode & 07777 : newMode < 0 ? NewFileMode() : static_cast<mode_t>(newMode & 07777);
  std::string tmp;
  if (!WriteTemporary(calls, folder, name, bytes, mode, tmp, error)) return false;
  if (calls.Rename(tmp.c_str(), native.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    SetError(error, ErrnoText(err));
    return false;
  }
  // The new name must survive a crash too: the folder's entry is flushed as well.
  int err = 0;
  if (!SyncFolder(calls, folder, err)) {
    SetError(error, ErrnoText(err));
    return false;
  }
  return true;
}

bool WriteNewFile(const std::string& path, const std::string& bytes, std::string* error, int mode) {
  FileCalls& calls = CurrentFileCalls();
  const std::string native = Cp1252ToUtf8(path);
  std::string folder, name;
  SplitPath(native, folder, name);
  auto fail = [&](int err) {
    SetError(error, ErrnoText(err));
    errno = err;
    return false;
  };
  struct stat st {};
  if (::lstat(native.c_str(), &st) == 0) return fail(EEXIST);
  if (::stat(folder.c_str(), &st) == 0 && (st.st_mode & 0222) == 0) return fail(EACCES);
  std::string tmp;
  if (!WriteTemporary(calls, folder, name, bytes, mode < 0 ? NewFileMode() : static_cast<mode_t>(mode & 07777),
                      tmp, error)) {
    errno = errno == EEXIST ? EIO : errno;  // the temporary file's name is no reason to try another
    return false;
  }
  // A link never replaces what the name holds; where the file system has no links, a rename
  // that never replaces serves.
  bool named = calls.Link(tmp.c_str(), native.c_str()) == 0;
  int err = errno;
  if (named) {
    calls.Unlink(tmp.c_str());
  } else if (err != EEXIST) {
    named = calls.RenameNoReplace(tmp.c_str(), native.c_str()) == 0;
    err = errno;
  }
  if (!named) {
    ::unlink(tmp.c_str());
    return fail(err);
  }
  if (!SyncFolder(calls, folder, err)) {
    fail(err);
    errno = err == EEXIST ? EIO : err;
    return false;
  }
  return true;
}

bool WriteTextLines(const std::string& path, const Lines& lines, std::string* error) {
  return SafeReplaceFile(path, JoinTextLines(lines), error);
}

}  // namespace platform
