#pragma once
// The drawable object model: TAncetre (assign, clone), TVisible (zoom, hit test, translate,
// mirror, rotate) and the lists that hold them.
//
// Lists hold shared references: an object lives as long as any list (or caller) holds it,
// so a list filled by AddRefs/AssignRefs stays valid after its source is freed and cleared,
// and no object is ever freed twice. AddClones copies.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/geometry.h"

using StringList = std::vector<std::string>;

// Root of every footprint object.
class TAncetre {
 public:
  virtual ~TAncetre() = default;
  // Copies the fields of `source`, which must be of the same class (else EInvalidCast).
  virtual void Assign(const TAncetre& source) = 0;
  // A new object of the same class holding the same fields.
  virtual std::unique_ptr<TAncetre> Clone() const = 0;

 protected:
  // The source as this object's own class, or EInvalidCast.
  template <class T>
  static const T& SameClass(const TAncetre& source, const T& self) {
    if (typeid(source) != typeid(self)) throw EInvalidCast();
    return static_cast<const T&>(source);
  }
};

// An object drawn on a canvas.
class TVisible : public TAncetre {
 public:
  virtual void Zoom(bool multiply, double factor) = 0;
  virtual bool IsInRect(const TPoint& p1, const TPoint& p2) const = 0;
  virtual void Translate(const TPoint& offset) = 0;
  virtual void Mirror(const TPoint& center, bool horizontal) = 0;
  virtual void Rotate(const TPoint& center, int angle) = 0;
};

// A list of shared object references.
template <class T>
class TObjectList {
 public:
  using Ptr = std::shared_ptr<T>;
  virtual ~TObjectList() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  T* operator[](int i) const { return items_[static_cast<size_t>(i)].get(); }
  const Ptr& Item(int i) const { return items_[static_cast<size_t>(i)]; }
  const std::vector<Ptr>& Items() const { return items_; }
  void Add(Ptr object) { items_.push_back(std::move(object)); }
  void Insert(int i, Ptr object) { items_.insert(items_.begin() + i, std::move(object)); }
  void Delete(int i) { items_.erase(items_.begin() + i); }
  void Exchange(int i, int j) { std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]); }

  // Drops every reference; objects no other list holds are freed.
  void FreeAndClear() { items_.clear(); }
  // Appends the references of `source` (the objects are shared).
  void AddRefs(const TObjectList& source) {
    items_.insert(items_.end(), source.items_.begin(), source.items_.end());
  }
  // Empties this list, then AddRefs.
  void AssignRefs(const TObjectList& source) {
    if (&source == this) return;
    items_.clear();
    AddRefs(source);
  }
  // Appends a clone of each item to `dest`.
  void AddClones(TObjectList& dest) const {
    for (const auto& item : items_) {
      std::unique_ptr<TAncetre> copy = item->Clone();
      dest.items_.push_back(Ptr(static_cast<T*>(copy.release())));
    }
  }
  // Sorting is left to the lists that know their items.
  virtual void Sort(int /*criterion*/) { throw EAbstractError(); }

 protected:
  std::vector<Ptr> items_;
};

using TListObjet = TObjectList<TAncetre>;

// A list of drawable objects that applies one operation to all of them.
template <class T>
class TVisibleList : public TObjectList<T> {
 public:
  void TranslateAll(const TPoint& offset) {
    for (auto& o : this->items_) o->Translate(offset);
  }
  void RotateAll(const TPoint& center, int angle) {
    for (auto& o : this->items_) o->Rotate(center, angle);
  }
  void MirrorAll(const TPoint& center, bool horizontal) {
    for (auto& o : this->items_) o->Mirror(center, horizontal);
  }
};

using TListObjetV = TVisibleList<TVisible>;

// A string list read from a line file: drops empty lines and "/" comment lines on request.
class TStringListFile {
 public:
  StringList Strings;
  bool LoadFromFile(const std::string& fileName, std::string* error = nullptr);
  bool SaveToFile(const std::string& fileName, std::string* error = nullptr) const;
  void SupprimerLigneVide();
  void SupprimerCommentaire();
  void Optimiser();
};

// Separator of JoinStrings, shared with the main window's package lists.
extern char JoinSeparator;
// Every string followed by the separator, the last separator removed.
void JoinStrings(const StringList& list, std::string& text);
