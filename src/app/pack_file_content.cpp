/*
 * Reads a pack file step by step, stopping at the first failure: missing, then larger than
 * kMaxPackFileBytes, then unreadable with its bytes cleared. WrittenContent builds what a
 * successful read gives, so the two compare with ==. CopyIsThePackFile and NearestLine say whether
 * a write reaches the pack file and where a line is found again.
 */
#include "app/pack_file_content.h"

#include <QFileInfo>
#include <cstdlib>

#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

PackFileContent ReadPackFileContent(const std::string& path) {
  PackFileContent content;
  content.exists = !path.empty() && platform::FileExists(path);
  if (!content.exists) return content;
  content.tooLarge = QFileInfo(platform::ToQ(path)).size() > kMaxPackFileBytes;
  if (content.tooLarge) return content;
  content.readable = platform::ReadFileBytes(path, content.bytes, &content.error);
  if (!content.readable) content.bytes.clear();
  return content;
}

PackFileContent WrittenContent(const std::string& bytes) {
  PackFileContent content;
  content.exists = content.readable = true;
  content.bytes = bytes;
  return content;
}

bool CopyIsThePackFile(const std::string& copy, const std::string& packFile) {
  if (copy == packFile) return true;
  const QFileInfo pack(platform::ToQ(packFile));
  const QFileInfo entry(platform::ToQ(copy));
  const QString packPath = pack.canonicalFilePath();
  // Only the copy's folder is resolved, not the copy itself, so a link under its name is not
  // followed; an unresolvable path gives false.
  const QString folder = QFileInfo(entry.absolutePath()).canonicalFilePath();
  if (packPath.isEmpty() || folder.isEmpty()) return false;
  return packPath == (folder.endsWith(u'/') ? folder : folder + u'/') + entry.fileName();
}

int NearestLine(const std::vector<std::string>& lines, int index, const std::vector<std::string>& texts) {
  const int count = static_cast<int>(lines.size());
  if (index < 0 || count == 0) return -1;
  for (const std::string& text : texts) {
    int best = -1;
    for (int i = 0; i < count; ++i)
      if (lines[static_cast<size_t>(i)] == text && (best < 0 || std::abs(i - index) < std::abs(best - index))) best = i;
    if (best >= 0) return best;
  }
  return std::min(index, count - 1);
}
