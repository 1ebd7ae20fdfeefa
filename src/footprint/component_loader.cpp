// Reading a ".cps" footprint file into a component.
#include <exception>

#include "common/text_and_numbers.h"
#include "footprint/component.h"
#include "platform/numbers.h"

std::string TLoadResult::Text() const {
  if (Ok) return {};
  std::string where = FileName;
  if (Line > 0) where += " (ligne " + platform::IntToText(Line) + ")";
  return where.empty() ? Message : where + " : " + Message;
}

namespace {

// The lines of one marked section: the records between its marker and the next marker.
struct TSection {
  const StringList* lines = nullptr;
  const std::vector<int>* numbers = nullptr;
  size_t marker = 0, first = 0, end = 0;
  int Count() const { return static_cast<int>(end - first); }
  int LineOf(size_t index) const { return numbers && index < numbers->size() ? (*numbers)[index] : 0; }
  // Record i, or the list's index error at the marker line.
  const std::string& Record(int i) const {
    if (i < 0 || i >= Count()) throw ELoadFault(LineOf(marker), EListError(i).what());
    return (*lines)[first + static_cast<size_t>(i)];
  }
  // The line of record i; a missing record is reported at the section's marker.
  int RecordLine(int i) const {
    return i >= 0 && i < Count() ? LineOf(first + static_cast<size_t>(i)) : LineOf(marker);
  }
};

// The first section of that name (names compare exactly); false when there is none.
bool FindSection(const std::string& name, const StringList& lines, const std::vector<int>* numbers,
                 TSection& section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsSectionLine(lines[i]) && SectionName(lines[i]) == name) {
      section.lines = &lines;
      section.numbers = numbers;
      section.marker = i;
      section.first = i + 1;
      size_t j = i + 1;
      while (j < lines.size() && !IsSectionLine(lines[j])) ++j;
      section.end = j;
      return true;
    }
  }
  return false;
}

// Runs one record's parser; its failure becomes a load fault at the record's line.
template <class F>
void AtLine(int line, F&& parse) {
  try {
    parse();
  } catch (const ELoadFault&) {
    throw;
  } catch (const std::exception& e) {
    throw ELoadFault(line, e.what());
  }
}

template <class T, class List>
void ReadObjects(const char* name, const StringList& lines, const std::vector<int>* numbers, List& list) {
  TSection s;
  if (!FindSection(name, lines, numbers, s)) return;
  for (int i = 0; i < s.Count(); ++i)
    AtLine(s.RecordLine(i), [&] { list.Add(std::make_shared<T>(TCpsRecord(s.Record(i)))); });
}

}  // namespace

void TComposant::ReadReferenceBlock(const std::string& line) {
  const TCpsRecord r(line);
  TDivers d = Ref;
  d.Int1 = r.Int(0);
  d.SideMode = r.Byte(1);
  d.Int2 = r.Int(2);
  d.Int3 = r.Int(3);
  d.FootprintName = r.Text(4);
  d.Texts[0] = r.Text(5);
  d.Texts[1] = r.Text(6);
  d.Byte1 = r.Byte(7);
  d.Texts[2] = r.Text(8);
  d.Texts[3] = r.Text(9);
  d.Texts[4] = r.Text(10);
  d.Rotation = r.Int(11);
  d.Mirrored = r.Count() > 12 ? r.Byte(12) : 0;
  d.ShowTexts = r.Count() > 13 ? r.Byte(13) : 1;
  Ref = d;
}

void TComposant::ReadLabel(int index, const std::string& line) {
  if (index < 1 || index > 4) throw EListError(index);
  const TCpsRecord r(line);
  TChamp l;
  l.Texte = r.Text(0);
  l.X = r.Coord(1);
  l.Y = r.Coord(2);
  l.Visible = r.Byte(3);
  l.Alignement = r.Int(4);
  l.Police.Nom = r.Text(5);
  l.Police.Hauteur = r.Int(6);
  l.Police.Angle = r.Int(7);
  l.Police.Couleur = r.Int(8);
  l.Police.Style = r.Byte(9);
  Labels[static_cast<size_t>(index - 1)] = l;
}

void TComposant::LoadSections(const StringList& lines, const std::vector<int>* numbers) {
  TSection autre;
  if (FindSection("#Autre", lines, numbers, autre)) {
    AtLine(autre.RecordLine(0), [&] {
      const TCpsRecord r(autre.Record(0));
      Origin = {r.Coord(0), r.Coord(1)};
    });
    AtLine(autre.RecordLine(1), [&] { ReadReferenceBlock(autre.Record(1)); });
    for (int i = 1; i <= 4; ++i) AtLine(autre.RecordLine(i + 1), [&] { ReadLabel(i, autre.Record(i + 1)); });
  }
  ReadObjects<TContour>("#Contour", lines, numbers, Contours);
  ReadObjects<TArc>("#Arc", lines, numbers, Arcs);
  ReadObjects<TZoneDessin>("#ZoneDessin", lines, numbers, Zones);
  ReadObjects<TPastille>("#Pastille", lines, numbers, Pads);
  ReadObjects<TTexte>("#TexteCom", lines, numbers, Texts);
}

TLoadResult TComposant::LoadFromFile(const std::string& fileName) {
  TLoadResult result;
  result.FileName = fileName;
  TStringListFile file;
  std::string reason;
  if (!file.LoadFromFile(fileName, &reason)) {
    result.Ok = false;
    result.Message = "Impossible d'ouvrir le fichier. " + reason;
    return result;
  }
  // The empty lines go, each kept line remembers where it stood for the messages.
  StringList lines;
  std::vector<int> numbers;
  lines.reserve(file.Strings.size());
  numbers.reserve(file.Strings.size());
  for (size_t i = 0; i < file.Strings.size(); ++i) {
    if (file.Strings[i].empty()) continue;
    lines.push_back(std::move(file.Strings[i]));
    numbers.push_back(static_cast<int>(i) + 1);
  }
  // Parsed apart, so that a file that fails leaves this component as it was.
  TComposant loaded;
  loaded.AssignFields(*this);
  try {
    loaded.LoadSections(lines, &numbers);
  } catch (const ELoadFault& fault) {
    result.Ok = false;
    result.Line = fault.Line;
    result.Message = fault.what();
    return result;
  } catch (const std::exception& e) {
    result.Ok = false;
    result.Message = e.what();
    return result;
  }
  Contours.AddRefs(loaded.Contours);
  Arcs.AddRefs(loaded.Arcs);
  Zones.AddRefs(loaded.Zones);
  Pads.AddRefs(loaded.Pads);
  Texts.AddRefs(loaded.Texts);
  AssignFields(loaded);
  return result;
}
