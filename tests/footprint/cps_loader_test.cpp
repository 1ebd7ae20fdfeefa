// Reading ".cps" files: sections, records, defaults, and the errors of bad files.
#include <gtest/gtest.h>

#include "footprint/component.h"
#include "footprint_test_support.h"
#include "test_support.h"

using namespace fp_test;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// The pad test reads 100 and 200 back as the position, 7 as the number, P7 as the name, 3 as the
// side set and 1 as the shared-shape flag; the other fields are checked only through the two
// shapes.
const std::string kPad = Rec({"100", "200", "7", "0", "0", "P7", "0", "3", "1", "150", "80", "0", "0", "0", "0",
                              "80", "80", "0", "0", "0", "x", "0"});
const std::string kContour = Rec({"0", "0", "1000", "0", "20", "1", "255"});
const std::string kArc = Rec({"500", "500", "100", "0", "90", "15", "2", "255"});
// Field 2 becomes the text, field 5 its alignment and fields 6 to 10 its font, as
// ReadsZonesArcsContoursAndTexts checks.
const std::string kText = Rec({"10", "20", "Texte", "Nom", "0", "6", "Arial", "150", "90", "255", "1", "-1", "0"});
// Field 3 is the point count, here 3, and the three pairs from field 6 on give the points (0,0),
// (100,0) and (100,100).
const std::string kZone = Rec({"255", "1", "0", "3", "0", "x", "0", "0", "100", "0", "100", "100"});

// Field 4 is the alignment and fields 5 to 9 the font, as the reference-block test reads them
// back; four such lines follow the reference record in an #Autre section.
std::string Label(const std::string& text) { return Rec({text, "10", "20", "1", "6", "Arial", "250", "0", "0", "1"}); }
// Builds a reference record cut to its first fields entries; 12 is the fewest the loader accepts,
// and fields 12 and 13 are optional flags. Field 1 is 259, which the byte SideMode keeps as 259
// mod 256 = 3.
std::string RefBlock(int fields) {
  std::vector<std::string> f = {"5", "259", "6", "7", "NOM.cps", "t5", "t6", "8", "t8", "t9", "t10", "90", "1", "0"};
  f.resize(static_cast<size_t>(fields));
  return Rec(f);
}

// A summary of everything a load can change, to compare components.
std::string Describe(const TComposant& c) {
  std::string s = PointToText(c.Origin) + " " + c.Ref.FootprintName + " m" + std::to_string(c.Ref.SideMode) +
                  " r" + std::to_string(c.Ref.Rotation);
  // Label positions are part of the summary so that a load which moved a label would show up.
  for (const auto& l : c.Labels) s += " [" + l.Texte + PointToText({l.X, l.Y}) + "]";
  s += " c" + std::to_string(c.Contours.Count()) + " a" + std::to_string(c.Arcs.Count()) + " z" +
       std::to_string(c.Zones.Count()) + " p" + std::to_string(c.Pads.Count()) + " t" +
       std::to_string(c.Texts.Count());
  return s;
}

struct Loaded {
  TComposant c;
  TLoadResult r;
};

// Every load goes through a real file named f.cps, so error texts quote that name and line numbers
// count the CR LF lines of the body, blank ones included.
TLoadResult LoadBody(TComposant& c, const std::string& body) {
  TempFolder dir;
  WriteFile(dir / "f.cps", body);
  return c.LoadFromFile(dir / "f.cps");
}

}  // namespace

TEST(CpsLoader, AFileOfPadsOnlyKeepsTheDefaults) {
  TComposant c;
  const TLoadResult r = LoadBody(c, Body({Mark("#Pastille"), kPad, kPad, Mark("#Fin")}));
  ASSERT_TRUE(r.Ok) << r.Text();
  // Replacing only the pad count in a default component's summary shows that nothing but the two
  // pads changed: origin, reference block and labels keep their defaults.
  EXPECT_EQ(Describe(c), Describe(TComposant()).replace(Describe(TComposant()).find(" p0"), 3, " p2"));
  const TPastille& p = *c.Pads[0];
  EXPECT_EQ(p.Position, (TPoint{100, 200}));
  EXPECT_EQ(p.Number, 7);
  EXPECT_EQ(p.Name, "P7");
  EXPECT_EQ(p.SideSet, 3);
  EXPECT_EQ(p.SharedShape, 1);
  EXPECT_EQ(p.Shape0, (TPadShape{150, 80, 0}));
  EXPECT_EQ(p.Hole, (TPadShape{80, 80, 0}));
}

TEST(CpsLoader, ReadsTheReferenceBlockWithItsOptionalFields) {
  struct Case { int fields; uint8_t mirrored, showTexts; };
  // With 12 fields Mirrored stays 0 and ShowTexts 1; the 13th field sets Mirrored and the 14th
  // ShowTexts.
  for (const Case& k : {Case{12, 0, 1}, Case{13, 1, 1}, Case{14, 1, 0}}) {
    TComposant c;
    // The #Autre section holds, in order, the origin record, the reference record and four label
    // lines.
    const auto r = LoadBody(c, Body({Mark("#Autre"), Rec({"-5", "7"}), RefBlock(k.fields), Label("A"), Label("B"),
                                     Label("C"), Label("D")}));
    ASSERT_TRUE(r.Ok) << r.Text();
    EXPECT_EQ(c.Origin, (TPoint{-5, 7}));
    EXPECT_EQ(c.Ref.Int1, 5);
    EXPECT_EQ(c.Ref.SideMode, 3) << "a byte keeps its low 8 bits";
    EXPECT_EQ(c.Ref.FootprintName, "NOM.cps");
    EXPECT_EQ(c.Ref.Texts, (std::array<std::string, 5>{"t5", "t6", "t8", "t9", "t10"}));
    EXPECT_EQ(c.Ref.Byte1, 8);
    EXPECT_EQ(c.Ref.Rotation, 90);
    EXPECT_EQ(c.Ref.Mirrored, k.mirrored) << k.fields;
    EXPECT_EQ(c.Ref.ShowTexts, k.showTexts) << k.fields;
    EXPECT_EQ(c.Labels[3].Texte, "D");
    EXPECT_EQ(c.Labels[0].Police, (TPolice{"Arial", 250, 0, 0, 1}));
    EXPECT_EQ(c.Labels[0].Alignement, 6);
  }
}

TEST(CpsLoader, ReadsZonesArcsContoursAndTexts) {
  TComposant c;
  ASSERT_TRUE(LoadBody(c, Body({Mark("#ZoneDessin"), kZone, Mark("#Arc"), kArc, Mark("#Contour"), kContour,
                                Mark("#TexteCom"),
                                kText + "kind\xB7" "extra\xB7"}))  // fields 13 and 14 are not read
                  .Ok);
  ASSERT_EQ(c.Zones.Count(), 1);
  const TZoneDessin& z = *c.Zones[0];
  EXPECT_EQ(z.Points.Count(), 3);
  EXPECT_EQ(z.Point(0), (TPoint{0, 0}));
  EXPECT_EQ(z.Point(1), (TPoint{100, 0}));
  EXPECT_EQ(z.Point(2), (TPoint{100, 100}));
  EXPECT_EQ(z.Width, 20) << "an outline width of 0 reads 20";
  EXPECT_EQ(z.Color, 255);
  const TArc& a = *c.Arcs[0];
  EXPECT_EQ(a.Position, (TPoint{500, 500}));
  EXPECT_EQ(a.Radius, 100);
  EXPECT_EQ(a.EndAngle, 90);
  EXPECT_EQ(a.FillKind, 2);
  const TContour& l = *c.Contours[0];
  EXPECT_EQ(l.A2, (TPoint{1000, 0}));
  EXPECT_EQ(l.DashStyle, 1);
  const TTexte& t = *c.Texts[0];
  EXPECT_EQ(t.Text, "Texte");
  EXPECT_EQ(t.Font, (TPolice{"Arial", 150, 90, 255, 1}));
  EXPECT_EQ(t.Alignment, 6);
  EXPECT_EQ(t.Kind, 0);
  EXPECT_EQ(t.Extra, "");
}

TEST(CpsLoader, LayoutRulesChangeNothing) {
  // Blank lines, the order of sections, unknown sections, a last section without closing
  // marker: the same component every time. A name repeated counts once, names match exactly.
  const std::vector<std::vector<std::string>> bodies = {
      {Mark("#Contour"), kContour, Mark("#Pastille"), kPad},
      {"", Mark("#Contour"), "", "", kContour, "", Mark("#Pastille"), "", kPad, ""},
      {Mark("#Pastille"), kPad, Mark("#Autre bis"), kContour, Mark("#Contour"), kContour},
      {Mark("#Contour"), kContour, Mark("#Pastille"), kPad, Mark("#Contour"), kContour, kContour},
      {Mark("#contour"), kContour, Mark("#Contour"), kContour, Mark("#Pastille"), kPad, Mark("#Pastille ")},
  };
  // Each body must yield one contour and one pad: #contour in lower case, a name with a trailing
  // space and #Autre bis are unknown sections whose records are skipped, and so is the repeated
  // #Contour section of the fourth body.
  for (const auto& b : bodies) {
    TComposant c;
    ASSERT_TRUE(LoadBody(c, Body(b)).Ok);
    EXPECT_EQ(c.Contours.Count(), 1) << Body(b);
    EXPECT_EQ(c.Pads.Count(), 1) << Body(b);
  }
}

TEST(CpsLoader, AppendsToWhatTheComponentHolds) {
  TComposant c;
  ASSERT_TRUE(LoadBody(c, Body({Mark("#Contour"), kContour, Mark("#Autre"), Rec({"1", "2"}), RefBlock(12),
                                Label("A"), Label("B"), Label("C"), Label("D")}))
                  .Ok);
  // The second body has no #Autre section, so the origin and reference block of the first load
  // remain while contours accumulate.
  ASSERT_TRUE(LoadBody(c, Body({Mark("#Contour"), kContour})).Ok);
  EXPECT_EQ(c.Contours.Count(), 2);
  EXPECT_EQ(c.Origin, (TPoint{1, 2})) << "an absent section leaves its part as it was";
  EXPECT_EQ(c.Ref.FootprintName, "NOM.cps");
}

TEST(CpsLoader, ABadFileLeavesTheComponentAsItWasAndSaysWhereAndWhy) {
  const std::string shortPad = Rec({"1", "2", "3"});
  struct Case {
    std::vector<std::string> body;
    int line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{Mark("#Pastille"), kPad, shortPad}, 3, "Indice de liste hors limites (3)"},
      {{Mark("#Contour"), "", Rec({"0", "0", "x1", "0", "20", "1", "255"})}, 3,
       "'x1' n'est pas une valeur entière correcte"},
      {{Mark("#Contour"), Rec({"0", "0", "10", "0", "2147483648", "1", "255"})}, 2,
       "'2147483648' n'est pas une valeur entière correcte"},
      {{Mark("#Contour"), Rec({"0", "0", "999999999", "0", "20", "1", "255"})}, 2,
       "Coordonnée hors limites (999999999)"},
      {{Mark("#Autre"), Rec({"0", "0"}), RefBlock(12), Label("A")}, 1, "Indice de liste hors limites (3)"},
      {{Mark("#Autre"), Rec({"0", "0"}), RefBlock(11)}, 3, "Indice de liste hors limites (11)"},
      {{Mark("#ZoneDessin"), Rec({"255", "1", "0", "-3", "0", "x", "0", "0"})}, 2, "Nombre de points incorrect (-3)"},
      {{Mark("#ZoneDessin"), Rec({"255", "1", "0", "2000000000", "0", "x", "0", "0", "5"})}, 2,
       "Indice de liste hors limites (9)"},
      {{Mark("#ZoneDessin"), Rec({"255", "1", "0", "2", "0"})}, 2, "Indice de liste hors limites (6)"},
      {{Mark("#TexteCom"), Rec({"0", "0", "t"})}, 2, "Indice de liste hors limites (3)"},
      {{Mark("#Arc"), "\xB7\xB7\xB7"}, 2, "'' n'est pas une valeur entière correcte"},
  };
  for (const auto& k : cases) {
    TComposant c;
    // The component first gets pads, an origin and a full 14-field reference block, so the
    // comparison after the failed load has something to detect.
    ASSERT_TRUE(LoadBody(c, Body({Mark("#Pastille"), kPad, Mark("#Autre"), Rec({"3", "4"}), RefBlock(14),
                                  Label("A"), Label("B"), Label("C"), Label("D")}))
                    .Ok);
    const std::string before = Describe(c);
    const TLoadResult r = LoadBody(c, Body(k.body));
    EXPECT_FALSE(r.Ok) << k.message;
    EXPECT_EQ(r.Line, k.line) << k.message;
    EXPECT_EQ(r.Message, k.message);
    // A failed LoadFromFile leaves every part as before, including records read ahead of the bad
    // line.
    EXPECT_EQ(Describe(c), before) << k.message;
    // Text() joins the file name, the line and the message in the form f.cps (ligne N) : message.
    EXPECT_NE(r.Text().find("f.cps (ligne " + std::to_string(k.line) + ") : " + k.message), std::string::npos)
        << r.Text();
  }
}

TEST(CpsLoader, AMissingFileIsAnError) {
  TComposant c;
  const TLoadResult r = c.LoadFromFile("/nonexistent/folder/x.cps");
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.FileName, "/nonexistent/folder/x.cps");
  EXPECT_NE(r.Message.find("Impossible d'ouvrir le fichier"), std::string::npos);
  // A file that cannot be opened adds nothing, and the result names the path exactly as given.
  EXPECT_TRUE(c.IsEmpty());
}

TEST(CpsLoader, LoadSectionsLetsTheErrorPropagate) {
  TComposant c;
  // LoadSections takes the lines directly and throws ELoadFault instead of returning a result,
  // without undoing what it already added.
  EXPECT_THROW(c.LoadSections({Mark("#Contour"), kContour, Rec({"1"})}), ELoadFault);
  EXPECT_EQ(c.Contours.Count(), 1) << "the records before the failing one stay";
}
