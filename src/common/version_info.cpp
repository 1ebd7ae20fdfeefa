/*
 * Fills the global version record from a product code and formats it, gathers the system name,
 * kernel version and processor name through the platform layer, and hands web addresses to
 * ShellOpenUrl, turning its failure into an exception.
 */
#include "common/version_info.h"

#include <stdexcept>

#include "common/text_and_numbers.h"
#include "platform/numbers.h"
#include "platform/sysinfo.h"

TVersionLogiciel VersionLogiciel;
int32_t CodeProduit = 0;

void SetProductVersion(int32_t code) {
  CodeProduit = code;
  auto set = [](int major, int minor) {
    VersionLogiciel.Majeur = major;
    VersionLogiciel.Mineur = minor;
  };
  // Only the low 7 bits pick the version, so a code of 0x8A (138) reads as 10 and gives 2.2; an
  // unlisted code leaves Majeur and Mineur as they were.
  switch (code & 0x7F) {
    case 10: set(2, 2); break;
    case 0:
    case 4: set(1, 1); break;
    case 1:
    case 2:
    case 6: set(7, 3); break;
    case 3: set(2, 0); break;
    case 12: set(1, 11); break;
    default: break;
  }
  // Release, build date, suffix and bracket text are reset whatever the code.
  VersionLogiciel.Release = 0;
  VersionLogiciel.DateBuild = "23 juillet 2010";
  VersionLogiciel.Suffixe.clear();
  VersionLogiciel.Crochet.clear();
}

std::string VersionLabel(const TVersionLogiciel& v) {
  std::string label = "Version " + platform::IntToText(v.Majeur) + "." +
                      platform::IntToText(v.Mineur) + v.Suffixe;
  if (!v.Crochet.empty()) label += " [" + v.Crochet + "]";
  // Building the label also empties the shared MessageText.
  MessageText.clear();
  return label;
}

std::string VersionFieldText(const TVersionLogiciel& v) {
  return platform::IntToText(v.Majeur) + kFieldSep + platform::IntToText(v.Mineur) + kFieldSep;
}

uint16_t ExeFileVersionBuild() {
  // File version 2.1.0.0: release 0, build 0.
  constexpr uint32_t kLeastSignificant = (0u << 16) | 0u;
  // Both halves are zero, so the result is always 0.
  return static_cast<uint16_t>(kLeastSignificant & 0xFFFF);
}

void GetOSVersionInfo(TWindowsVersion& version) {
  platform::OsFacts f = platform::GetOsFacts();
  version.Code = 11;
  version.Nom = f.prettyName;
  if (!f.kernelVersion.empty())
    version.Nom += " (" + f.kernelType + " " + f.kernelVersion + ", " + f.architecture + ")";
}

std::string GetWindowsVersionString() {
  platform::OsFacts f = platform::GetOsFacts();
  if (f.kernelVersion.empty()) return {};
  return f.kernelVersion;  // "6.1.0-18-amd64": major, minor, patch and build, once
}

std::string ProcessorNameFromRegistry() { return platform::CpuModelName(); }

std::string ProcessorNameFromSystemInfo() {
  std::string arch = platform::GetOsFacts().architecture;
  if (arch == "i386") return "Intel 80386";
  if (arch == "x86_64") return "x86-64";
  if (arch == "arm64") return "ARM64";
  return " ?";
}

std::string ProcessorName() {
  std::string name = ProcessorNameFromRegistry();
  // An empty model name from the system falls back to the architecture-based name.
  return name.empty() ? ProcessorNameFromSystemInfo() : name;
}

void OpenInBrowser(const std::string& target) {
  if (!ShellOpenUrl(target)) throw std::runtime_error("Navigateur Internet non trouvé");
}
