#pragma once

#include <span>
#include <vector>

#include "core/loop/updatable.h"

/// The stepped objects: one list for each tag, in the order in which the tags were first used.
class UpdateLists {
 public:
  using Hook = StepHook;

  void Add(Name tag, Updatable object);
  /// Moves the list's last object into the gap. False for an unknown tag, or an object missing from two or more.
  bool Remove(Name tag, IUpdate* object);
  /// Touches none of the objects, which may be gone. Ends a walk.
  void Clear();

  /// Steps the live objects that override the hook, those that are added meanwhile included.
  void Walk(Hook hook, float seconds);

  /// The objects under one tag, until the next change.
  std::span<const Updatable> Under(Name tag) {
    const List* list = Find(tag);
    return list ? std::span<const Updatable>(*list) : std::span<const Updatable>();
  }

 private:
  using List = std::vector<Updatable>;

  List* Find(Name tag);
  /// -1 when absent.
  int PositionOf(const IUpdate& object, const List& list) const;

  std::vector<List> lists_;
  /// By `Name::Index`: the position of the tag's list, or -1.
  std::vector<int> keyIndex_;
  /// Counts the clearings, which outdate what the objects know of their places.
  int epoch_ = 0;
};
