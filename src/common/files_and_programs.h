#pragma once
// The suite's shared folders: where its ini files lie, their names, and the folders of every
// product kept in the suite ini "aacaocdpq.ini".
#include <array>
#include <string>

// The 29 folder (or file) settings of the suite, in the order of their ini keys below.
struct TOptionDossier {
  std::array<std::string, 29> Field;
};

enum SuiteFolderField {
  kExecutable = 0, kFilmo, kEmpreinte1, kEmpreinte2, kEmpreinte3, kFao, kNetlist,
  kCdSauvegarde, kCdBloc, kCd3DPvexe, kCd3DPv, kCd3DPa, kCd3DVi, kPqSymbole1, kPqSymbole2,
  kPqSymbole3, kPqModele, kWinzarb, kPqSchema, kPqBloc, kPqSauvegarde, kZvSymbole1,
  kZvSymbole2, kZvSymbole3, kSkModele, kSkSchema, kSkBloc, kSkExtension, kSkSauvegarde
};

// Ini key and section of each field.
const char* SuiteFolderKey(int field);
const char* SuiteFolderSection(int field);

extern TOptionDossier OptionDossier;

// <application data>/Ovrel-CAO/CAO/: kind 0 the all-users folder, kind 1 the user's; created.
std::string SuiteDataFolder(int kind);
// The folder of the ini files of a kind, after what a "commun.ini" beside the program says.
std::string CommonFolder(int kind);
// Kind 0: the suite ini; 2: <program>_option.ini; 4: <program>_dlg.ini.
std::string SuiteIniName(int kind);
void ReadSuiteFolders(int code);
bool WriteSuiteFolders();
void DefaultFolders(TOptionDossier& options, int code);
bool FootprintFolderExists();
// Expands $NAME, ${NAME} and %NAME% from the environment; unknown names stay as written.
std::string ExpandEnvVars(const std::string& text);
void EnsureFolder(const std::string& folder);
std::string ReadFolderKey(const std::string& section, const std::string& key,
                          const std::string& defaultValue);
// The program's name: its file name without folder and extension, in the case it has on disk.
std::string ProgramName();
// The author text of the suite ini and of scene headers (13 characters).
std::string SuiteAuthorText();
// The colour dialog's ini file at start-up: CommonFolder(2) + "CouleurPerso.ini".
std::string SuiteColorIniFileName();
