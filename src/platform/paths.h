#pragma once
// Paths and special folders. Paths inside the program are Windows-1252 text with "/" as the
// separator, kept in the case they were given; they are converted to the file system's
// UTF-8 names only when a file is touched.
//
// Special folders follow the XDG base directories: the all-users application data folder is
// $XDG_DATA_HOME (default ~/.local/share), the user's application data folder
// $XDG_CONFIG_HOME (default ~/.config), the temporary folder a per-user one under
// $XDG_CACHE_HOME (default ~/.cache), program files "/usr/bin/". Every folder returned ends
// with "/".
#include <filesystem>
#include <string>

namespace platform {

std::filesystem::path FsPath(const std::string& path);
std::string FromFsPath(const std::filesystem::path& path);

bool FileExists(const std::string& path);        // a file (not a folder) exists
bool DirectoryExists(const std::string& path);   // a folder exists
bool PathExists(const std::string& path);        // anything exists under that name
bool CreateFolders(const std::string& path);     // with all parents; true when it exists after
bool DeleteFileAt(const std::string& path);
bool IsFolderWritable(const std::string& folder);  // a probe file can be created and removed

enum class SpecialFolder { CommonAppData, UserAppData, ProgramFiles, Temp, Home };
std::string SpecialFolderPath(SpecialFolder which);

// The running program's file, and an override for tests that lay out a program tree.
std::string ExecutablePath();
// The program's path from the target of /proc/self/exe: without the " (deleted)" the kernel
// adds once the running file has been replaced or removed.
std::string ProgramPathFromExeLink(const std::string& link);
void SetExecutablePathForTests(const std::string& path);
std::string ExecutableFolder();  // with a trailing "/"

// A file name's folder part up to and including the last "/" ("" when there is none).
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);

}  // namespace platform
