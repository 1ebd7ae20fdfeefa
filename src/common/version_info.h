#pragma once
// The program's version record, the system's name and version, the processor name and the
// web browser launch.
#include <cstdint>
#include <string>

struct TVersionLogiciel {
  int32_t Majeur = 0;
  int32_t Mineur = 0;
  int32_t Release = 0;
  std::string Suffixe;
  std::string Crochet;
  std::string DateBuild;
};

extern TVersionLogiciel VersionLogiciel;
extern int32_t CodeProduit;

// Version by product code (low 7 bits): 10 -> 2.2, 0/4 -> 1.1, 1/2/6 -> 7.3, 3 -> 2.0,
// 12 -> 1.11, other codes keep the numbers.
void SetProductVersion(int32_t code);
std::string VersionLabel(const TVersionLogiciel& version);      // "Version 2.2"
std::string VersionFieldText(const TVersionLogiciel& version);  // "2·2·"
// The build number of the program file's version; the program's file version is 2.1.0.0.
uint16_t ExeFileVersionBuild();

// Code: the Windows version code the suite routines compare (11, "any other system", here);
// Nom: the system's name and version.
struct TWindowsVersion {
  uint8_t Code = 11;
  std::string Nom;
};
void GetOSVersionInfo(TWindowsVersion& version);
std::string GetWindowsVersionString();  // the kernel's version

std::string ProcessorName();
std::string ProcessorNameFromRegistry();    // the processor's model name as the system lists it
std::string ProcessorNameFromSystemInfo();  // by the processor architecture

// Opens a web address or a document in the desktop's web browser through the desktop's
// opener, waiting for its answer as ShellOpenUrl does; throws
// std::runtime_error("Navigateur Internet non trouvé") when the opener cannot start, finds no
// browser (xdg-open's status 3), fails or crashes.
void OpenInBrowser(const std::string& target);
