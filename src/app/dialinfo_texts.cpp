/*
 * Keeps the information window's publisher lines in the program file only as scrambled bytes,
 * turns them back into text on request, and supplies the window's control texts. Each text is
 * XOR-ed with a key that grows by 7 per position and stored backwards, at compile time through
 * Scrambled or at run time through ScrambleText, and UnscrambleText undoes both. PublisherLines
 * unscrambles one of two eight-line sets, and DlgInfoTexts builds its table once and returns the
 * same vector on each call.
 */
#include "app/dialinfo_texts.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace {

// Each byte is mixed with a key that moves along the text, and the bytes are stored in
// reverse order.
constexpr unsigned char KeyAt(size_t i) { return static_cast<unsigned char>(0x5A + 7 * i); }

// Holds one literal scrambled; N counts the terminating null, so only N - 1 bytes are kept, with
// no terminator among them.
template <size_t N>
struct Scrambled {
  std::array<char, N - 1> bytes{};
  // Byte i is XOR-ed with KeyAt(i) and written at N - 2 - i, so the first character ends up last:
  // for a three-letter text, position 0 goes to index 2. Being constexpr, this runs at compile
  // time for the constants below.
  constexpr explicit Scrambled(const char (&plain)[N]) {
    for (size_t i = 0; i + 1 < N; ++i)
      bytes[N - 2 - i] = static_cast<char>(static_cast<unsigned char>(plain[i]) ^ KeyAt(i));
  }
  // The view spans exactly the stored bytes; it is input for UnscrambleText, not text to show.
  constexpr std::string_view View() const { return {bytes.data(), bytes.size()}; }
};

// Only the scrambled bytes reach the program file.
#define SCRAMBLED(name, text) constexpr Scrambled<sizeof(text)> name(text)
SCRAMBLED(kA0, "Equipe Pakvue - Logiciels");
SCRAMBLED(kA1, "Logiciel 3D");
SCRAMBLED(kA2, "Linux Debian 12");
SCRAMBLED(kA3, "Qt 6 / C++");
SCRAMBLED(kA4, "www.pakvue.org (web)");
SCRAMBLED(kA5, "Sources sous licence");
SCRAMBLED(kA6, "Fichiers pack pour Circadel, Eagle3D");
SCRAMBLED(kA7, "Des modèles 3D par POV-Ray");
SCRAMBLED(kB0, "Equipe Pakvue");
SCRAMBLED(kB1, "Edition Linux");
SCRAMBLED(kB2, "Debian 12");
SCRAMBLED(kB3, "Qt 6");
SCRAMBLED(kB4, "www.pakvue.org");
SCRAMBLED(kB5, "Logiciel libre");
SCRAMBLED(kB6, "Circadel et Eagle3D");
SCRAMBLED(kB7, "POV-Ray 3.7");
#undef SCRAMBLED

// Both tables hold eight views in display order, the count Texts takes by its parameter type.
const std::string_view kSet0[] = {kA0.View(), kA1.View(), kA2.View(), kA3.View(),
                                  kA4.View(), kA5.View(), kA6.View(), kA7.View()};
const std::string_view kSet1[] = {kB0.View(), kB1.View(), kB2.View(), kB3.View(),
                                  kB4.View(), kB5.View(), kB6.View(), kB7.View()};

// Unscrambles the eight entries in order, each into its own string.
std::vector<std::string> Texts(const std::string_view (&set)[8]) {
  std::vector<std::string> lines;
  for (const auto& s : set) lines.push_back(UnscrambleText(std::string(s)));
  return lines;
}

}  // namespace

// Site addresses kept as plain text, outside the scrambled sets.
const char* const kPublisherSite = "https://www.pakvue.org";
const char* const kSecondPublisherSite = "https://www.pakvue.org/linux/";
const char* const kAuthorSite = "https://www.pakvue.org/auteurs/";

// The run-time twin of Scrambled: the key index follows the plain text and the result is filled
// from the end; an empty input gives an empty string.
std::string ScrambleText(const std::string& plain) {
  std::string out(plain.size(), '\0');
  for (size_t i = 0; i < plain.size(); ++i)
    out[plain.size() - 1 - i] = static_cast<char>(static_cast<unsigned char>(plain[i]) ^ KeyAt(i));
  return out;
}

// Reads from the end so that position i meets the same KeyAt(i) that scrambled it, and XOR with
// the same key restores the byte. KeyAt wraps past 255 through its cast: position 24 gives 0x102,
// kept as 0x02.
std::string UnscrambleText(const std::string& scrambled) {
  std::string out(scrambled.size(), '\0');
  for (size_t i = 0; i < scrambled.size(); ++i)
    out[i] = static_cast<char>(static_cast<unsigned char>(scrambled[scrambled.size() - 1 - i]) ^ KeyAt(i));
  return out;
}

// Set 1 gives the second table; any other value gives the first.
std::vector<std::string> PublisherLines(int set) { return set == 1 ? Texts(kSet1) : Texts(kSet0); }

// The static table is built on the first call and shared afterwards; each row pairs a control name
// and a property kind with a French and an English text.
const std::vector<TDlgInfoText>& DlgInfoTexts() {
  static const std::vector<TDlgInfoText> texts = {
      {"DlgInfo", "Caption", "Information", "Information"},
      {"TabSheet1", "Tab", "Editeur", "Publisher"},
      {"TabSheet2", "Tab", "Editeur", "Publisher"},
      {"TabSheet3", "Tab", "Auteur", "Author"},
      {"TabSheet4", "Tab", "Information", "Information"},
      {"TabSheet5", "Tab", "Avancé", "Advanced"},
      {"LabSociete1", "Caption", "Equipe Pakvue", "The Pakvue team"},
      {"LabAdresse1", "Caption", "Logiciel libre, développé en ligne", "Free software, developed online"},
      {"LabTel1", "Caption", "Téléphone : aucun (voir le site Web)", "Telephone: none (see the web site)"},
      {"LabFax1", "Caption", "Fax : aucun", "Fax: none"},
      {"LabMail1", "Caption", "Courriel : par le site Web", "E-mail: through the web site"},
      {"LabWeb1", "Caption", "Web : https://www.pakvue.org", "Web: https://www.pakvue.org"},
      {"BitBtn3", "Caption", "Site Web", "Web site"},
      {"LabSociete2", "Caption", "Equipe Pakvue - édition Linux", "The Pakvue team - Linux edition"},
      {"LabAdresse2", "Caption", "Pour Debian 12 et les bureaux Linux", "For Debian 12 and Linux desktops"},
      {"LabTel2", "Caption", "Téléphone : aucun", "Telephone: none"},
      {"LabFax2", "Caption", "Fax : aucun", "Fax: none"},
      {"LabMail2", "Caption", "Courriel : par le site Web", "E-mail: through the web site"},
      {"LabWeb2", "Caption", "Web : https://www.pakvue.org/linux/", "Web: https://www.pakvue.org/linux/"},
      {"BtnSociete1", "Caption", "Site Web", "Web site"},
      {"LabAuteur", "Caption", "Auteur : Equipe Pakvue", "Author: the Pakvue team"},
      {"LabMarque", "Caption", "Circadel, Eagle et POV-Ray sont des marques de leurs propriétaires.",
       "Circadel, Eagle and POV-Ray are trademarks of their owners."},
      {"LabContact", "Caption", "Contact : page Contact du site Web", "Contact: the Contact page of the web site"},
      {"BitBtn2", "Caption", "Site Web", "Web site"},
      {"Label2", "Caption", "Auteur du logiciel", "Author of the program"},
      {"LabCapWin", "Caption", "Windows", "System"},
      {"LabCapTech", "Caption", "Information technique", "Technical information"},
      {"LabCapIni", "Caption", "Fichiers INI du logiciel", "The program's INI files"},
      {"LabCapSuite", "Caption", "Fichier aacaocdpq.ini:", "File aacaocdpq.ini:"},
      {"LabCapExe", "Caption", "Dossier de l'exécutable", "Program folder"},
      {"LabCapBase", "Caption", "Dossier de base", "Base folder"},
      {"GroupBox1", "Caption", "Test d'erreur", "Error test"},
      {"Button1", "Caption", "Générer", "Generate"},
      {"BitBtn1", "Caption", "OK", "OK"},
  };
  return texts;
}
