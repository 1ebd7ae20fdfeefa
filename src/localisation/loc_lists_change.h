#pragma once
// A load, merge or import of a translation component, all or nothing: what it may change (the
// lists, the language names, the extended items, the string collections, the format settings
// and the form's properties that its translation pass writes) is either all changed or, when
// it fails at any step, raised or not, all left as it was.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "localisation/loc_collections.h"
#include "localisation/loc_owner.h"
#include "localisation/loc_types.h"
#include "localisation/translation_component.h"

// The steps of a load, merge or import, in the order they run: the file's text parsed, the
// new lists taken by the component, the lists tidied, the string collections rebuilt, the
// form's properties written.
enum class TLocStep { Parse, Lists, Tidy, Collections, Form };
const char* LocStepName(TLocStep step);
// A function run at each step, which may raise to make that step fail (the tests fail a step
// as an exhausted memory would); none by default.
void SetLocStepHook(std::function<void(TLocStep)> hook);
void LocStep(TLocStep step);

// Holds LoadingLists set for a pass over every kind and gives it back its previous value on
// every way out.
class TLocLoadingLists {
 public:
  explicit TLocLoadingLists(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
  ~TLocLoadingLists() { flag_ = previous_; }
  TLocLoadingLists(const TLocLoadingLists&) = delete;
  TLocLoadingLists& operator=(const TLocLoadingLists&) = delete;

 private:
  bool& flag_;
  bool previous_;
};

// One load, merge or import of a component. The component's state is copied aside when it
// begins (a copy that fails changes nothing), but for the string collections, which are
// rebuilt whole and so are only moved aside when new ones replace them; unless Commit is
// called, the destructor puts all back by swaps, which cannot fail, and writes back, latest
// first, each form property that the change's translation passes wrote. A change begun while another runs on the same
// component is part of it: only the outermost one keeps and puts back. LoadingLists gets back
// the value it had when the change began, on every way out.
class TLocListsChange {
 public:
  explicit TLocListsChange(TLocCustomLang& lang);
  ~TLocListsChange();
  TLocListsChange(const TLocListsChange&) = delete;
  TLocListsChange& operator=(const TLocListsChange&) = delete;
  void Commit() noexcept { committed_ = true; }

  // A form property about to be written, kept by the form as it is now, to be put back on
  // failure.
  void Record(std::unique_ptr<TLocKept> kept) { writes_.push_back(std::move(kept)); }
  // The name collection (and the resource-string one with `resources`) about to be replaced
  // by a new one: the first ones are kept aside.
  void KeepCollections(bool resources) noexcept;

 private:
  struct Saved;
  void PutBack() noexcept;
  TLocCustomLang& lang_;
  bool wasLoading_, outermost_, committed_ = false;
  std::unique_ptr<Saved> saved_;
  std::vector<std::unique_ptr<TLocKept>> writes_;
};
