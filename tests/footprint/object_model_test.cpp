/*
 * Tests the folio object lists and point objects: comment and empty-line filtering in a
 * string-list file, selecting, counting, renumbering and deleting objects by folio, sharing
 * references versus cloning, and overflow checks on point moves. Marker is the smallest concrete
 * folio object, so the list operations have something to act on.
 */
#include <gtest/gtest.h>

#include "footprint/point_list.h"
#include "footprint/folios.h"

namespace {
// A minimal concrete folio object for the list operations.
class Marker : public TCustomPF {
 public:
  explicit Marker(int folio = 0) : TCustomPF(folio) {}
  // Clone builds a fresh Marker and copies this one into it through Assign.
  std::unique_ptr<TAncetre> Clone() const override {
    auto m = std::make_unique<Marker>();
    m->Assign(*this);
    return m;
  }
};
}  // namespace

TEST(ObjectModel, StringListFileDropsEmptyAndCommentLines) {
  TStringListFile f;
  f.Strings = {"a", "/b", "c", "//d"};
  // Lines starting with a slash are dropped, whether they start with one slash or two.
  f.SupprimerCommentaire();
  EXPECT_EQ(f.Strings, (StringList{"a", "c"}));
  f.Strings = {"", "/x", "y", ""};
  f.Optimiser();
  EXPECT_EQ(f.Strings, StringList{"y"});
  std::string text = "x";
  // JoinStrings replaces the text rather than appending, joins with ';' and gives an empty string
  // for no items.
  JoinStrings({"A", "B"}, text);
  EXPECT_EQ(text, "A;B");
  JoinStrings({"A"}, text);
  EXPECT_EQ(text, "A");
  JoinStrings({}, text);
  EXPECT_EQ(text, "");
}

TEST(ObjectModel, FolioListsSelectDeleteAndRenumber) {
  TListObjetAF list;
  for (int folio : {1, 2, 300, 1, 5}) list.Add(std::make_shared<Marker>(folio));
  TFolioSet none;
  EXPECT_EQ(list.DeleteFolios(none), 0);
  TFolioSet some;
  some.set(1);
  some.set(5);
  TObjectList<TAvecFolio> picked;
  // Folios 1, 1 and 5 match, so three objects are copied as shared references.
  list.CopyByFolios(picked, some);
  EXPECT_EQ(picked.Count(), 3);
  EXPECT_EQ(list.CountFolio(1), 2);
  list.RenumberFolio(1, 7);
  EXPECT_EQ(list.CountFolio(7), 2);
  TFolioSet all;
  all.set();
  EXPECT_EQ(list.DeleteFolios(all), 4);  // folio 300 is never in a set
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0]->GetFolio(), 300);
  EXPECT_EQ(picked.Count(), 3);  // shared references stay valid
  list.SetAllFolios(9);
  EXPECT_EQ(list.DeleteFolio(9), 1);
}

TEST(ObjectModel, SharedReferencesAndClones) {
  TListObjetV source;
  auto m = std::make_shared<Marker>(3);
  m->Ref = {10, 20};
  source.Add(m);
  TListObjetV shared, copies;
  shared.AssignRefs(source);
  source.AddClones(copies);
  source.TranslateAll({1, 1});
  EXPECT_EQ(static_cast<Marker*>(shared[0])->Ref, (TPoint{11, 21}));  // same object
  EXPECT_EQ(static_cast<Marker*>(copies[0])->Ref, (TPoint{10, 20}));  // its own copy
  source.FreeAndClear();
  EXPECT_EQ(static_cast<Marker*>(shared[0])->Ref, (TPoint{11, 21}));  // still alive
  // Sort(0) on this list throws EAbstractError; Assign from an object of another type throws
  // EInvalidCast and leaves the point as it was.
  EXPECT_THROW(source.Sort(0), EAbstractError);
  TPointObjet p(1, 2);
  EXPECT_THROW(p.Assign(*m), EInvalidCast);
  EXPECT_EQ(p.GetPoint(), (TPoint{1, 2}));
}

TEST(ObjectModel, PointsCheckOverflowAndCopy) {
  TPointObjet p(INT32_MAX, 0);
  EXPECT_THROW(p.Translate({1, 0}), EIntOverflow);
  // Both moves would take x past the 32-bit range, so each throws instead of wrapping.
  EXPECT_THROW(p.Mirror({-1, 0}, true), EIntOverflow);
  TListPoint a, b;
  a.Add(std::make_shared<TPointObjet>(1, 2));
  // AssignPoints copies each point, so changing a[0] leaves b[0] at 1.
  b.AssignPoints(a);
  a[0]->X = 9;
  EXPECT_EQ(b[0]->X, 1);
  b.RotateAll({0, 0}, 90);
  // A 90-degree turn about the origin sends (1,2) to (-2,1).
  EXPECT_EQ(b[0]->GetPoint(), (TPoint{-2, 1}));
}
