/*
 * Reads and writes the 3D settings of one part, one option kind at a time, in a named section of a
 * settings file, and keeps them in the global Option3D. AskOption3D is the entry point: it records
 * kind, section and file, then either loads defaults only (Mode 2) or reads the stored section,
 * falling back to defaults when it is absent. With Mode 1 a stored section ends there; otherwise
 * the dialog registered through SetOption3DDialog, if any, edits Option3D. WriteOption3D stores
 * back only the keys of the current kind.
 */
#include "engine/component_3d_options.h"

#include "common/text_and_numbers.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/profile.h"

TOption3D Option3D;
const char* const kDefaultLogoName = "PHILIPS";
const char* const kLogoNames[4] = {"ATMEL", "FTDI", "PHILIPS", "ST"};

namespace {

Option3DDialog* g_dialog = nullptr;

const char* const kLogoNameKey = "logo";

long long ReadIntegerOr(const platform::ProfileEdit& ini, const std::string& section, const char* key,
                        long long fallback) {
  long long value = 0;
  // An absent key reads as "", which does not parse, so the fallback is used; the same holds for
  // any non-integer text.
  return platform::ParseInteger(ini.ReadString(section, key, ""), value) ? value : fallback;
}

// A real within [min, max], else the fallback.
double ReadRealOr(const platform::ProfileEdit& ini, const std::string& section, const char* key, double fallback,
                  double min, double max) {
  double value = 0;
  if (!platform::ParseReal(ini.ReadString(section, key, ""), value)) return fallback;
  return value >= min && value <= max ? value : fallback;
}

bool ReadBoolOr(const platform::ProfileEdit& ini, const std::string& section, const char* key, bool fallback) {
  // Any nonzero integer reads as true, so "2" gives true and "abc" gives the fallback.
  return ReadIntegerOr(ini, section, key, fallback ? 1 : 0) != 0;
}

int32_t ReadColorOr(const platform::ProfileEdit& ini, const std::string& section, const char* key,
                    int32_t fallback) {
  const long long value = ReadIntegerOr(ini, section, key, fallback);
  // A value outside 0..kMaxLedColor, negative ones included, gives the fallback rather than being
  // clamped.
  return value >= 0 && value <= kMaxLedColor ? static_cast<int32_t>(value) : fallback;
}

std::string ReadLogoNameOr(const platform::ProfileEdit& ini, const std::string& section, const char* key,
                           const char* fallback) {
  const std::string name = ini.ReadString(section, key, fallback);
  // The name must match one of kLogoNames exactly, case included, so "atmel" gives the fallback
  // "PHILIPS".
  for (const char* known : kLogoNames)
    if (name == known) return name;
  return fallback;
}

// A real as the settings file holds it: the program's decimal separator, no trailing zeros.
std::string RealText(double value) { return LocalizeDecimal(FloatToTextTrim(value, 10)); }

}  // namespace

Option3DDialog* SetOption3DDialog(Option3DDialog* dialog) {
  // The previous dialog is returned so a caller can put it back when its own dialog goes away.
  Option3DDialog* previous = g_dialog;
  g_dialog = dialog;
  return previous;
}

Option3DDialog* CurrentOption3DDialog() { return g_dialog; }

void DefaultOption3D(TOption3D& option) {
  option.Color = kDefaultLedColor;
  option.Transparency = kDefaultTransparency;
  option.RaiseHeight = kDefaultRaiseHeight;
  option.Jumper = false;
  option.Socket = false;
  option.Logo.UseLogo = false;
  option.Logo.LogoName = kDefaultLogoName;
  option.QuartzHeight = kDefaultQuartzHeight;
}

void ReadOption3DKeys(TOption3D& option) {
  // Only the keys of option.Kind are read; fields of other kinds keep their values.
  const platform::ProfileEdit ini(option.IniFile);
  const std::string& s = option.Section;
  switch (option.Kind) {
    case kOptionLed:
      option.Color = ReadColorOr(ini, s, "color", kDefaultLedColor);
      option.Transparency =
          ReadRealOr(ini, s, "tr", kDefaultTransparency, kMinTransparency, kMaxTransparency);
      option.RaiseHeight = ReadRealOr(ini, s, "rh", kDefaultRaiseHeight, kMinRaiseHeight, kMaxRaiseHeight);
      break;
    case kOptionJumper: option.Jumper = ReadBoolOr(ini, s, "ca", false); break;
    case kOptionSocket: option.Socket = ReadBoolOr(ini, s, "su", false); break;
    case kOptionLogo:
      option.Logo.UseLogo = ReadBoolOr(ini, s, "lo", false);
      option.Logo.LogoName = ReadLogoNameOr(ini, s, kLogoNameKey, kDefaultLogoName);
      break;
    case kOptionQuartz:
      option.QuartzHeight = ReadRealOr(ini, s, "hq", kDefaultQuartzHeight, kMinQuartzHeight, kMaxQuartzHeight);
      break;
    default: break;
  }
}

void ReadOption3D(TOption3D& option) {
  // A missing or unnamed file means no section, and nothing is read.
  option.SectionFound = !option.IniFile.empty() && platform::FileExists(option.IniFile);
  if (!option.SectionFound) return;
  option.SectionFound = platform::ProfileFile(option.IniFile).SectionExists(option.Section);
  if (option.SectionFound) ReadOption3DKeys(option);
}

bool WriteOption3D(const TOption3D& option, std::string* error) {
  // With no file nothing is written and the call counts as a success.
  if (option.IniFile.empty()) return true;
  platform::ProfileFile ini(option.IniFile);
  const std::string& s = option.Section;
  bool ok = true;
  switch (option.Kind) {
    case kOptionLed:
      // The writes chain with &&, so the first that fails skips the rest and false is returned.
      ok = ini.WriteInteger(s, "color", option.Color, error) &&
           ini.WriteString(s, "tr", RealText(option.Transparency), error) &&
           ini.WriteString(s, "rh", RealText(option.RaiseHeight), error);
      break;
    case kOptionJumper: ok = ini.WriteInteger(s, "ca", option.Jumper ? 1 : 0, error); break;
    case kOptionSocket: ok = ini.WriteInteger(s, "su", option.Socket ? 1 : 0, error); break;
    case kOptionLogo:
      ok = ini.WriteInteger(s, "lo", option.Logo.UseLogo ? 1 : 0, error) &&
           ini.WriteString(s, kLogoNameKey, option.Logo.LogoName, error);
      break;
    case kOptionQuartz: ok = ini.WriteString(s, "hq", RealText(option.QuartzHeight), error); break;
    default: break;
  }
  return ok;
}

void AskOption3D(uint8_t kind, const std::string& section, const std::string& iniFile) {
  Option3D.Kind = kind;
  Option3D.Section = section;
  Option3D.IniFile = iniFile;
  // Mode 2 never reads the file and never shows the dialog.
  if (Option3D.Mode == 2) {
    Option3D.SectionFound = false;
    DefaultOption3D(Option3D);
    return;
  }
  ReadOption3D(Option3D);
  // Without a stored section the defaults stand, never what an earlier part left.
  if (!Option3D.SectionFound) DefaultOption3D(Option3D);
  if (Option3D.Mode == 1 && Option3D.SectionFound) return;
  if (g_dialog) g_dialog->Run(Option3D);
}
