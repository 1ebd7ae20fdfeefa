#pragma once
// Per-component 3D options (LED, jumper, socket, logo, quartz): the option record of the part
// being written, its sections in the program's settings file, and the ask that shows the
// option dialog through an interface the program installs.
//
// Keys per kind: 0 LED "color", "tr", "rh"; 1 jumper "ca"; 2 socket "su"; 3 logo "lo" and
// "logo" (the chosen logo's name); 4 quartz "hq". Reals are written with the program's
// decimal separator and read with "." or ","; a value that does not read gives its default.
// So does a value the dialog cannot show: a colour that is no RGB colour (0 to 0xFFFFFF),
// a real outside its entry's range, a logo name that is not one of the list's: the dialog,
// whose entries refuse such a value, shows the default and OK stores it, and a scene made
// without the dialog (closed without OK, or not shown) gets the same.
#include <cstdint>
#include <string>

// Logo choice: whether a logo is drawn and which one.
struct TNomLogo {
  bool UseLogo = false;
  std::string LogoName;
};

// The option record of the component being asked for.
struct TOption3D {
  uint8_t Kind = 0;   // 0 LED, 1 jumper, 2 socket, 3 logo, 4 quartz
  uint8_t Mode = 0;   // 0 always ask, 1 ask only without a stored section, 2 defaults, no dialog
  bool SectionFound = false;
  std::string IniFile;
  std::string Section;
  int32_t Color = 0;  // 0x00BBGGRR
  double Transparency = 0;
  double RaiseHeight = 0;
  bool Jumper = false;
  bool Socket = false;
  TNomLogo Logo;
  double QuartzHeight = 0;
};

extern TOption3D Option3D;

constexpr uint8_t kOptionLed = 0, kOptionJumper = 1, kOptionSocket = 2, kOptionLogo = 3,
                  kOptionQuartz = 4;

// Defaults of the values.
constexpr int32_t kDefaultLedColor = 255;
constexpr double kDefaultTransparency = 0.5;
constexpr double kDefaultRaiseHeight = 5.0;
constexpr double kDefaultQuartzHeight = 10.0;
extern const char* const kDefaultLogoName;  // the logo list's first choice, "PHILIPS"
// The ranges of the dialog's entries, and of the values read.
constexpr int32_t kMaxLedColor = 0xFFFFFF;
constexpr double kMinTransparency = 0, kMaxTransparency = 1;
constexpr double kMinRaiseHeight = 0, kMaxRaiseHeight = 10;
constexpr double kMinQuartzHeight = 1, kMaxQuartzHeight = 30;
extern const char* const kLogoNames[4];      // "ATMEL", "FTDI", "PHILIPS", "ST"

// The modal option dialog as the engine sees it. Run shows it for `option` (page of its Kind,
// stored values when SectionFound) and returns when it is closed; OK copies the page into
// the record and writes it with WriteOption3D.
class Option3DDialog {
 public:
  virtual ~Option3DDialog() = default;
  virtual void Run(TOption3D& option) = 0;
};

// Installs the dialog (not owned); nullptr means none: an ask then keeps the values it read
// (the defaults when the section is missing), as when the dialog is closed without OK.
Option3DDialog* SetOption3DDialog(Option3DDialog* dialog);
Option3DDialog* CurrentOption3DDialog();

// Stores the arguments and, by Mode: 0 reads and shows the dialog; 1 reads and shows it only
// when the section is missing; 2 loads the defaults and shows nothing. When the file or the
// section is missing the defaults stand, whatever a previous ask left.
void AskOption3D(uint8_t kind, const std::string& section, const std::string& iniFile);
// SectionFound := file and section exist; then the keys of Kind are read (defaults for what
// does not read or lies outside its range). A missing file or section leaves the values as
// they were.
void ReadOption3D(TOption3D& option = Option3D);
void ReadOption3DKeys(TOption3D& option);
// Writes the keys of Kind into Section of IniFile (file and section created when needed);
// nothing when IniFile is empty. False (with a reason) when the file cannot be written.
bool WriteOption3D(const TOption3D& option, std::string* error = nullptr);
void DefaultOption3D(TOption3D& option = Option3D);
