/*
 * Works out where the suite's ini files live and keeps the 29 folder settings in OptionDossier in
 * step with the suite ini. CommonFolder picks a folder from the optional "commun.ini" beside the
 * program, and SuiteIniName builds file names inside that folder. ReadSuiteFolders loads every
 * field from the suite ini when it exists. Otherwise it fills defaults through DefaultFolders and
 * saves them with WriteSuiteFolders. Reading and writing both find each field's ini key and
 * section through kFieldInfo, and every field except the executable one passes through
 * ExpandEnvVars when read.
 */
#include "common/files_and_programs.h"

#include <cstdlib>

#include "common/text_and_numbers.h"
#include "common/version_info.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"

// Folder settings shared by the whole program, indexed by SuiteFolderField; ReadSuiteFolders fills
// it and WriteSuiteFolders saves it.
TOptionDossier OptionDossier;

namespace {

struct FieldInfo {
  const char* key;
  const char* section;
};

// Entry i holds the key and section of field i, so the order must match SuiteFolderField exactly
// and the count must stay 29, the size of TOptionDossier::Field.
constexpr FieldInfo kFieldInfo[29] = {
    {"executable", "Dossier_CAO"},   {"filmo", "Dossier_CAO"},
    {"empreinte1", "Dossier_CAO"},   {"empreinte2", "Dossier_CAO"},
    {"empreinte3", "Dossier_CAO"},   {"fao", "Dossier_CAO"},
    {"netlist", "Dossier_CAO"},      {"cd-sauvegarde", "Dossier_CAO"},
    {"cd-bloc", "Dossier_CAO"},      {"cd3D_pvexe", "CD3D"},
    {"cd3D_pv", "CD3D"},             {"cd3D_pa", "CD3D"},
    {"cd3D_vi", "CD3D"},             {"pq-symbole1", "Dossier_CAO"},
    {"pq-symbole2", "Dossier_CAO"},  {"pq-symbole3", "Dossier_CAO"},
    {"pq-modele", "Dossier_CAO"},    {"winzarb", "Dossier_CAO"},
    {"pq-schema", "Dossier_CAO"},    {"pq-bloc", "Dossier_CAO"},
    {"pq-sauvegarde", "Dossier_CAO"}, {"zv-symbole1", "Dossier_CAO"},
    {"zv-symbole2", "Dossier_CAO"},  {"zv-symbole3", "Dossier_CAO"},
    {"sk-modele", "Dossier_CAO"},    {"sk-schema", "Dossier_CAO"},
    {"sk-bloc", "Dossier_CAO"},      {"sk-extension", "Dossier_CAO"},
    {"sk-sauvegarde", "Dossier_CAO"}};


// Takes its argument by value so a temporary can be passed and returned with a trailing separator.
std::string WithSlash(std::string folder) {
  AddTrailingBackslash(folder);
  return folder;
}

}  // namespace

// Has no range check, so field must lie in 0..28.
const char* SuiteFolderKey(int field) { return kFieldInfo[field].key; }
const char* SuiteFolderSection(int field) { return kFieldInfo[field].section; }

std::string SuiteDataFolder(int kind) {
  // Kind 1 picks the user's folder; every other value, not only 0, picks the all-users folder.
  std::string base = platform::SpecialFolderPath(kind == 1 ? platform::SpecialFolder::UserAppData
                                                          : platform::SpecialFolder::CommonAppData);
  std::string folder = base + "Ovrel-CAO/CAO/";
  // Created when absent, so callers can write into the returned folder at once.
  EnsureFolder(folder);
  return folder;
}

std::string ProgramName() { return FileBaseName(platform::ExecutablePath()); }

std::string CommonFolder(int kind) {
  std::string folder = SuiteDataFolder(0);
  // Kind 0 on systems older than the suite's data folders used the system folder; every
  // system this program runs on has them.
  const platform::ProfileFile commun(platform::ExecutableFolder() + "commun.ini");
  if (platform::FileExists(commun.path())) {
    if (commun.SectionExists("CAO")) {
      // Kind 0 returns here. For kind 0, dir_autre_ini and the USER section apply only when
      // commun.ini has no CAO section.
      if (kind == 0) {
        // An absent or empty key keeps the suite data folder.
        std::string dir = ExpandEnvVars(commun.ReadString("CAO", "dir_commun_ini", ""));
        return dir.empty() ? folder : WithSlash(dir);
      }
      // The key's presence decides, not its value, so a present but empty dir_autre_ini replaces
      // the folder with WithSlash of an empty string.
      if (commun.KeyExists("CAO", "dir_autre_ini"))
        folder = WithSlash(ExpandEnvVars(commun.ReadString("CAO", "dir_autre_ini", "")));
    }
    if (commun.SectionExists("USER")) {
      // Overrides any dir_autre_ini: 0 means all-users, 1 means the user, 2 means the program
      // folder, and other values keep the folder chosen so far.
      switch (commun.ReadInteger("USER", "dir_user", 0)) {
        case 0: folder = SuiteDataFolder(0); break;
        case 1: folder = SuiteDataFolder(1); break;
        case 2: folder = platform::ExecutableFolder(); break;
        default: break;
      }
    }
  }
  return folder;
}

std::string SuiteIniName(int kind) {
  switch (kind) {
    case 0: return CommonFolder(0) + "aacaocdpq.ini";
    case 2:
      // Leaves the global MessageText holding the suffix, so its earlier content is lost; unlisted
      // kinds give an empty name.
      MessageText = "_option";
      return CommonFolder(2) + ProgramName() + MessageText + ".ini";
    case 4:
      MessageText = "_dlg";
      return CommonFolder(4) + ProgramName() + MessageText + ".ini";
    default: return {};
  }
}

// Fields outside the chosen product keep whatever o already held. Code 11 fills both the pq and cd
// fields, while codes 3, 5, 7 to 10 and 12 or more set only the executable folder.
void DefaultFolders(TOptionDossier& o, int code) {
  const std::string p = ExeParentFolder();
  auto& f = o.Field;
  f[kExecutable] = p + "bin/";
  if (code >= 12) return;
  auto sk = [&] {
    f[kZvSymbole1] = p + "sym_electrotech/";
    f[kZvSymbole2] = p + "sym_electrotech1/";
    f[kZvSymbole3] = p + "sym_electronic/";
    f[kSkModele] = p + "sk-modele/";
    f[kSkSchema] = p + "sk-schema/";
    f[kSkBloc] = p + "sk-bloc/";
    f[kSkExtension] = p + "sk-extension/";
    f[kSkSauvegarde] = p + "sk-sauvegarde/";
  };
  auto pq = [&] {
    f[kEmpreinte1] = p + "empreinte/";
    f[kNetlist] = p + "netlist/";
    f[kPqSymbole1] = p + "sym_electronic/";
    f[kPqSymbole2] = p + "sym_electrotech/";
    f[kPqSymbole3] = p + "sym_electrotech1/";
    f[kPqModele] = p + "pq-modele/";
    // Copies the executable folder, so it depends on that field having been set above.
    f[kWinzarb] = f[kExecutable];
    f[kPqSchema] = p + "pq-schema/";
    f[kPqBloc] = p + "pq-bloc/";
    f[kPqSauvegarde] = p + "sauvegarde/";
  };
  // Sets kEmpreinte1 and kNetlist to the same values as pq, so for code 11 the order of the two
  // calls changes nothing.
  auto cd = [&] {
    f[kFilmo] = p + "filmo/";
    f[kEmpreinte1] = p + "empreinte/";
    f[kEmpreinte2] = "";
    f[kEmpreinte3] = "";
    f[kFao] = p + "usinage/";
    f[kNetlist] = p + "netlist/";
    f[kCdSauvegarde] = p + "sauvegarde/";
    f[kCdBloc] = p + "cd-bloc/";
    f[kCd3DPvexe] = "povray";
    // This field gets the program-files folder itself, not a subfolder of p.
    f[kCd3DPv] = platform::SpecialFolderPath(platform::SpecialFolder::ProgramFiles);
    f[kCd3DPa] = p + "3D/";
    f[kCd3DVi] = p + "3D_Vignette/";
  };
  switch (code) {
    case 0:
    case 4: sk(); break;
    case 1:
    case 6: pq(); break;
    case 2: cd(); break;
    case 11: pq(); cd(); break;
    default: break;
  }
}

void ReadSuiteFolders(int code) {
  const std::string ini = SuiteIniName(0);
  if (platform::FileExists(ini)) {
    const platform::ProfileFile file(ini);
    // Only the executable field is read as written. Each other field goes through ReadFolderKey,
    // which resolves the ini path again, reopens the file and expands environment variables.
    for (int i = 0; i < 29; ++i) {
      OptionDossier.Field[i] = i == kExecutable
                                   ? file.ReadString(kFieldInfo[i].section, kFieldInfo[i].key, "")
                                   : ReadFolderKey(kFieldInfo[i].section, kFieldInfo[i].key, "");
    }
    return;
  }
  // Only here does code matter. Writing the defaults creates the suite ini, so the next call reads
  // the file instead.
  DefaultFolders(OptionDossier, code);
  WriteSuiteFolders();
}

bool WriteSuiteFolders() {
  const platform::ProfileFile file(SuiteIniName(0));
  // Sets the order in which keys are written, which differs from the enum order.
  static constexpr int kOrder[] = {
      kExecutable, kZvSymbole1, kZvSymbole2, kZvSymbole3, kSkModele, kSkSchema, kSkBloc,
      kSkExtension, kSkSauvegarde, kPqSymbole1, kPqSymbole2, kPqSymbole3, kPqBloc, kPqSchema,
      kPqModele, kWinzarb, kPqSauvegarde, kFao, kNetlist, kFilmo, kEmpreinte1, kEmpreinte2,
      kEmpreinte3, kCdSauvegarde, kCdBloc, kCd3DPvexe, kCd3DPv, kCd3DPa, kCd3DVi};
  bool ok = true;
  for (int i : kOrder)
    ok = file.WriteString(kFieldInfo[i].section, kFieldInfo[i].key, OptionDossier.Field[i]) && ok;
  ok = file.WriteString("Copyright", "auteur", SuiteAuthorText()) && ok;
  ok = file.WriteString("Copyright", "societé", "Corvant") && ok;
  ok = file.WriteString("Version", "version", VersionFieldText(VersionLogiciel)) && ok;
  return ok;
}

bool FootprintFolderExists() { return platform::DirectoryExists(OptionDossier.Field[kEmpreinte1]); }

std::string ExpandEnvVars(const std::string& text) {
  std::string out;
  size_t i = 0;
  auto lookup = [](const std::string& name, std::string& value) {
    // Names and values cross into the environment as UTF-8, while the text itself stays in code
    // page 1252.
    const char* v = std::getenv(platform::Cp1252ToUtf8(name).c_str());
    if (!v) return false;
    value = platform::Utf8ToCp1252(v);
    return true;
  };
  auto isName = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  };
  while (i < text.size()) {
    char c = text[i];
    std::string name, value;
    size_t end = i;
    if (c == '%') {
      // "%%" yields an empty name, so both percent signs are copied and "%%" stays as written.
      end = text.find('%', i + 1);
      if (end != std::string::npos && end > i + 1) name = text.substr(i + 1, end - i - 1);
    } else if (c == '$' && i + 1 < text.size() && text[i + 1] == '{') {
      end = text.find('}', i + 2);
      // "${}" also yields an empty name and stays literal.
      if (end != std::string::npos) name = text.substr(i + 2, end - i - 2);
    } else if (c == '$') {
      end = i + 1;
      while (end < text.size() && isName(text[end])) ++end;
      if (end > i + 1) name = text.substr(i + 1, end - i - 1);
      // Steps back so that end marks the last name character, the same way it marks the closing
      // delimiter in the other forms.
      --end;
    }
    // A variable set to an empty value removes the reference. On failure only the first character
    // is copied and scanning resumes after it, so a later delimiter can open a new name: with A
    // unset and B set, "%A%B%" gives "%A" followed by B's value.
    if (!name.empty() && lookup(name, value)) {
      out += value;
      i = end + 1;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

void EnsureFolder(const std::string& folder) {
  if (!platform::DirectoryExists(folder)) platform::CreateFolders(folder);
}

std::string ReadFolderKey(const std::string& section, const std::string& key,
                          const std::string& defaultValue) {
  // A missing key and an empty key both fall back to defaultValue, which is expanded as well.
  std::string value = platform::ProfileFile(SuiteIniName(0)).ReadString(section, key, "");
  if (value.empty()) value = defaultValue;
  return ExpandEnvVars(value);
}

std::string SuiteAuthorText() { return "Equipe Pakvue"; }

// Goes through CommonFolder(2), so commun.ini's USER setting decides where the colour file lives.
std::string SuiteColorIniFileName() { return CommonFolder(2) + "CouleurPerso.ini"; }
