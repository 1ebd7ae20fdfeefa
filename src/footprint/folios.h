#pragma once
// Objects that carry a folio (sheet) number, their list, and objects with a reference point.
#include <bitset>

#include "footprint/drawable_objects.h"

using TFolioSet = std::bitset<256>;

class TAvecFolio : public TVisible {
 public:
  explicit TAvecFolio(int32_t folio = 0) : Folio(folio) {}
  int32_t GetFolio() const { return Folio; }
  void SetFolio(int32_t value) { Folio = value; }
  void Assign(const TAncetre& source) override;

 protected:
  int32_t Folio = 0;
};

// Whether a folio number (0..255) is in a set; numbers outside never are.
inline bool InFolioSet(const TFolioSet& set, int32_t folio) {
  return folio >= 0 && folio <= 255 && set.test(static_cast<size_t>(folio));
}

template <class T>
class TFolioList : public TVisibleList<T> {
 public:
  // Empties dest (without freeing) and appends the references of the items in `folios`.
  void CopyByFolios(TObjectList<T>& dest, const TFolioSet& folios) const {
    dest.AssignRefs(TObjectList<T>());
    for (const auto& o : this->items_)
      if (InFolioSet(folios, o->GetFolio())) dest.Add(o);
  }
  int DeleteFolio(int32_t folio) {
    return DeleteIf([&](const T& o) { return o.GetFolio() == folio; });
  }
  int DeleteFolios(const TFolioSet& folios) {
    return DeleteIf([&](const T& o) { return InFolioSet(folios, o.GetFolio()); });
  }
  void RenumberFolio(int32_t oldFolio, int32_t newFolio) {
    for (auto& o : this->items_)
      if (o->GetFolio() == oldFolio) o->SetFolio(newFolio);
  }
  void SetAllFolios(int32_t folio) {
    for (auto& o : this->items_) o->SetFolio(folio);
  }
  int CountFolio(int32_t folio) const {
    int n = 0;
    for (const auto& o : this->items_) n += o->GetFolio() == folio;
    return n;
  }

 private:
  template <class Pred>
  int DeleteIf(Pred pred) {
    size_t before = this->items_.size();
    std::erase_if(this->items_, [&](const auto& o) { return pred(*o); });
    return static_cast<int>(before - this->items_.size());
  }
};

using TListObjetAF = TFolioList<TAvecFolio>;

// An object with a reference point; concrete classes supply Clone.
class TCustomPF : public TAvecFolio {
 public:
  explicit TCustomPF(int32_t folio = 0) : TAvecFolio(folio) {}
  TPoint Ref;

  void Assign(const TAncetre& source) override;
  void Zoom(bool multiply, double factor) override { ScalePoint(Ref, multiply, factor); }
  bool IsInRect(const TPoint& p1, const TPoint& p2) const override { return PointInRect(Ref, p1, p2); }
  void Translate(const TPoint& offset) override { AddPoint(Ref, offset); }
  void Mirror(const TPoint& center, bool horizontal) override { MirrorPoint(Ref, center, horizontal); }
  void Rotate(const TPoint& center, int angle) override { RotatePoint(Ref, center, angle); }
};
