/*
 * Holds the about box's fixed texts: three web addresses, two sets of eight publisher lines stored
 * only in scrambled form, and a reader that turns the box's translation resource into per-control
 * caption rows. The scrambling is a byte-wise exclusive-or with a key that depends on the byte's
 * position, combined with reversing the byte order; ScrambleText, UnscrambleText and the
 * compile-time Scrambled template all use the same position rule, so each is undone by
 * UnscrambleText. PublisherLines unscrambles one set on every call, while DlgInfoTexts builds its
 * table once and keeps it for the life of the program.
 */
#include "app/about_box_texts.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "localisation/gui/loc_form.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/loc_strings.h"

namespace {

// Each byte is mixed with a key that moves along the text, and the bytes are stored in
// reverse order.
constexpr unsigned char KeyAt(size_t i) { return static_cast<unsigned char>(0x5A + 7 * i); }

// N counts the literal's terminating zero, so the array holds N - 1 bytes and plain byte i lands
// at index N - 2 - i; for a 3-byte text, byte 0 goes to index 2.
template <size_t N>
struct Scrambled {
  std::array<char, N - 1> bytes{};
  // The constructor is constexpr, so a constexpr object is filled during compilation from the
  // literal.
  constexpr explicit Scrambled(const char (&plain)[N]) {
    for (size_t i = 0; i + 1 < N; ++i)
      bytes[N - 2 - i] = static_cast<char>(static_cast<unsigned char>(plain[i]) ^ KeyAt(i));
  }
  // The view holds no terminator and its length equals the text length, so it converts to
  // std::string without a trailing zero.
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

const std::string_view kSet0[] = {kA0.View(), kA1.View(), kA2.View(), kA3.View(),
                                  kA4.View(), kA5.View(), kA6.View(), kA7.View()};
const std::string_view kSet1[] = {kB0.View(), kB1.View(), kB2.View(), kB3.View(),
                                  kB4.View(), kB5.View(), kB6.View(), kB7.View()};

// Each stored view is reversed and unmixed by UnscrambleText, giving the eight plain lines in
// their table order.
std::vector<std::string> Texts(const std::string_view (&set)[8]) {
  std::vector<std::string> lines;
  for (const auto& s : set) lines.push_back(UnscrambleText(std::string(s)));
  return lines;
}

}  // namespace

const char* const kPublisherSite = "https://www.pakvue.org";
const char* const kSecondPublisherSite = "https://www.pakvue.org/linux/";
const char* const kAuthorSite = "https://www.pakvue.org/auteurs/";

// The key index follows the plain text position while the output is written back to front, exactly
// as Scrambled does, so run-time and compile-time scrambling agree byte for byte. An empty text
// gives an empty result.
std::string ScrambleText(const std::string& plain) {
  std::string out(plain.size(), '\0');
  for (size_t i = 0; i < plain.size(); ++i)
    out[plain.size() - 1 - i] = static_cast<char>(static_cast<unsigned char>(plain[i]) ^ KeyAt(i));
  return out;
}

// Reads the input from its end, so out[i] takes the byte that plain[i] was stored in and mixes it
// with the same KeyAt(i); applying exclusive-or with the same key twice restores the byte.
std::string UnscrambleText(const std::string& scrambled) {
  std::string out(scrambled.size(), '\0');
  for (size_t i = 0; i < scrambled.size(); ++i)
    out[i] = static_cast<char>(static_cast<unsigned char>(scrambled[scrambled.size() - 1 - i]) ^ KeyAt(i));
  return out;
}

// Only a set value of 1 selects the second set; every other value, including negatives, gives set
// 0.
std::vector<std::string> PublisherLines(int set) { return set == 1 ? Texts(kSet1) : Texts(kSet0); }

const std::vector<TDlgInfoText>& DlgInfoTexts() {
  // Read once from the box's translation data: its captions in its three languages.
  static const std::vector<std::array<std::string, 4>> entries = [] {
    TLocDataOnlyForm form("TDlgInfo");
    TLocLang lang(&form);
    lang.ReadTranslationData(ReadTranslationResource(QStringLiteral(":/translations/TDlgInfo")));
    std::vector<std::array<std::string, 4>> rows;
    for (const auto& line : lang.Captions) {
      std::string control = loc::KeyOf(line, lang.LangDelim());
      // The resource names the form by its class name, renamed here to the objectName the
      // constructor gives the dialog.
      if (control == "TDlgInfo") control = "DlgInfo";
      // Fields 1, 2 and 3 of each caption line are stored in that order and read back as the
      // French, Spanish and English texts.
      rows.push_back({control, loc::Field(line, lang.LangDelim(), 1), loc::Field(line, lang.LangDelim(), 2),
                      loc::Field(line, lang.LangDelim(), 3)});
    }
    return rows;
  }();
  static const std::vector<TDlgInfoText> texts = [] {
    std::vector<TDlgInfoText> v;
    for (const auto& e : entries)
      v.push_back({e[0].c_str(), e[0].rfind("TabSheet", 0) == 0 ? "Tab" : "Caption", e[1].c_str(), e[2].c_str(),
                   e[3].c_str()});
    return v;
  }();
  return texts;
}
