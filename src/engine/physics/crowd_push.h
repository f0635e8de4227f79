#pragma once

#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/shape.h"

/// What the crowd's passes read and move of a member, apart from the rest so that a pass reads no more than it needs.
struct CrowdDisc {
  Vec2 position = kZero;
  float radius = 0;
  bool jostles = true;
};

/// How a member of the crowd came to where its script left it.
struct CrowdMotion {
  Vec2 found = kZero;
  /// From where the last step left it.
  Vec2 stride = kZero;
};

/// Two members of the crowd, by their places among the discs, that are near enough to come to overlap.
struct CrowdContact {
  int a = 0;
  int b = 0;
  /// The part of the overlap that `a` gives way by.
  float shareOfA = 0.5f;
};

/// The part of the overlap of a contact that a member that came by `stride` gives way by, when the other came by
/// `otherStride` and lies `toOther` away. Whoever walks into the other gives way most. With equal shares the pushes of
/// a whole horde would add up toward its middle and crush the bodies there into one another.
float ShareOfWalker(Vec2 stride, Vec2 otherStride, Vec2 toOther);

/// Gives each contact the share of `ShareOfWalker` for its two members' motions, to the last bit, several at once.
void ShareOut(std::span<CrowdContact> contacts, std::span<const CrowdMotion> motions);

/// Pushes apart the discs of each contact that overlap, one contact after another.
void PushApart(std::span<CrowdDisc> discs, std::span<const CrowdContact> contacts);

/// Where a disc at `position` is pulled back to, to within `longestPush` of `anchor`, along the line between them.
Vec2 NearAnchor(Vec2 position, Vec2 anchor, float longestPush);

/// Pulls each disc to `NearAnchor` of its anchor, by its own radius times `longestPushInRadii`, to the last bit,
/// several at once.
void KeepNearAnchors(std::span<CrowdDisc> discs, std::span<const Vec2> anchors, float longestPushInRadii);

/// Whether the line from `from` to `to` enters any of the walls. Most of a crowd's steps are short, so the walls beyond
/// the line's length, which it could not enter, are told from their gaps alone.
bool CrossesAny(Vec2 from, Vec2 to, std::span<const Shape* const> walls);

/// The contacts of a step put in rounds: a contact's round is the one after the last round in which either of its discs
/// met a contact, so no disc meets two contacts in one round, and each disc meets its contacts in their turn.
class PushRounds {
 public:
  /// Plans the rounds for `contacts`, no one of which joins a disc to itself.
  void Plan(std::span<const CrowdContact> contacts, int discs);

  /// Moves the discs as `::PushApart` would by the planned contacts, to the last bit, since a push reads and moves only
  /// its own two discs.
  void PushApart(std::span<CrowdDisc> discs) const;

 private:
  /// The contacts, round after round, each round filled up to a whole number of fours by repeating the first contact
  /// of its last four.
  std::vector<CrowdContact> planned_;
  /// By contact, its round; by disc, the first round that it is free in; by round, where its contacts begin, and then
  /// one past the last round's end.
  std::vector<int> roundOf_;
  std::vector<int> freeFrom_;
  std::vector<int> roundStart_;
  /// Where the next contact of each round goes while they are put in their rounds.
  std::vector<int> roundNext_;
};
