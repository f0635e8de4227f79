/*
 * Parses console texts with regular expressions and carries out the commands that fit. Each
 * command function matches the whole text itself and gives false, having changed nothing, if it
 * does not fit or is refused, which lets `Run` try them in turn. `HintFor` uses the same matching
 * to suggest texts while the player types.
 */
#include "core/console/commands.h"

#include <algorithm>
#include <charconv>
#include <regex>

#include "core/events/events.h"
#include "core/geometry/static_func.h"
#include "engine/base/format.h"
#include "game/hub/game_manager.h"
#include "items/shop/store.h"
#include "player/character/player.h"

namespace {

constexpr int kMostTimes = 1000;
constexpr int kTimesOfEveryItem = 5;
constexpr float kShortestJump = 0.3f;
const std::string kItemPrefix = "Item_";

/// Empty when the text does not fit the pattern.
std::smatch Match(const std::string& text, const std::string& pattern) {
  // The groups point into `text`, so it has to outlive them. Without a match, `str` gives an empty
  // text for any group, which `NumberIn` then turns into nothing; callers rely on this instead of
  // testing the match.
  std::smatch groups;
  std::regex_search(text, groups, std::regex(pattern, std::regex::icase));
  return groups;
}

/// Nothing for an empty text, or a number that T cannot hold.
template <class T>
std::optional<T> NumberIn(const std::string& text) {
  T number = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc()) return std::nullopt;
  return number;
}

std::optional<int> CountIn(const std::string& text) {
  const std::optional<int> count = NumberIn<int>(text);
  // An empty optional compares as less than any number, so it passes through and stays empty. 1000
  // is accepted and 1001 refused.
  return count > kMostTimes ? std::nullopt : count;
}

void Give(const std::string& id, int times) {
  for (int i = 0; i < times; ++i) StoreMgr::Instance()->AddItem(id);
}

bool GiveEveryItem(const std::string& text) {
  if (Match(text, R"(^/Item\s+All)").empty()) return false;
  // A copy, since an item leaves the pool at its top level.
  for (const auto& [id, item] : OrderedMap(StoreMgr::Instance()->rougeItems)) Give(id, kTimesOfEveryItem);
  return true;
}

bool GiveItem(const std::string& text) {
  const std::smatch groups = Match(text, R"(^/Item\s+(\w+)\s+(\d+)$)");
  // "/item knife 3" gives the id "Item_knife" and a count of 3. The id keeps the case as typed, so
  // it has to match exactly.
  const std::string id = kItemPrefix + groups.str(1);
  const std::optional<int> times = CountIn(groups.str(2));
  if (!times || !GameMgr::Instance().itemDics.Contains(id)) return false;
  Give(id, *times);
  return true;
}

bool LevelUp(const std::string& text) {
  // Zero levels stands for a text that does not fit, a count above the limit, and a typed 0; all
  // of them give false.
  const int levels = CountIn(Match(text, R"(^/levelUp\s+(\d+)$)").str(1)).value_or(0);
  for (int i = 0; i < levels; ++i) Raise(Events::PlayerLevelUp);
  return levels > 0;
}

/// The third number is read, but the world is flat.
std::optional<Vec2> ChosenPoint(const std::string& text) {
  // Groups 1 and 3 are whole coordinates; group 2 is merely the decimals of the first. "/tp
  // (4,-2.5,0)" gives x = 4 and y = -2.5. Spaces inside the brackets do not fit.
  const std::smatch groups = Match(text, R"(^/tp\s+\((-?\d+(\.\d+)?),(-?\d+(\.\d+)?),(-?\d+(\.\d+)?)\))");
  const std::optional<float> x = NumberIn<float>(groups.str(1)), y = NumberIn<float>(groups.str(3));
  if (!x || !y || !StaticFunc::IsInMap({*x, *y})) return std::nullopt;
  return Vec2(*x, *y);
}

std::optional<Vec2> RandomPoint(const std::string& text, Vec2 from) {
  const float reach = NumberIn<float>(Match(text, R"(^/tp\s+random\s+(\d+(\.\d+)?))").str(1)).value_or(0);
  // A text that does not fit counts as a reach of 0, so this one test refuses it along with jumps
  // that are too short.
  if (reach <= kShortestJump) return std::nullopt;
  return StaticFunc::GetRandomPos(from, 0, reach);
}

bool Teleport(const std::string& text) {
  GameMgr& game = GameMgr::Instance();
  if (!game.player) return false;
  std::optional<Vec2> point = ChosenPoint(text);
  // A chosen point outside the map also arrives here, but its text does not fit the random form,
  // so the command is refused.
  if (!point) point = RandomPoint(text, game.player->Position());
  // `PlayerPosition` is set along with the node, so that its readers do not see the old place.
  if (point) game.player->node->SetPosition(game.PlayerPosition = *point);
  return point.has_value();
}

std::string CommandList() {
  std::string list;
  int number = 0;
  for (const std::string_view name : GameMgr::CommandNames) list += Format("{0}:{1}    ", ++number, name);
  return list;
}

std::string ItemsStartingWith(const std::string& start) {
  std::string list;
  int number = 0;
  for (const auto& [id, item] : StoreMgr::Instance()->rougeItems) {
    // `substr` throws if it starts past the end, so an id shorter than the prefix is cut to an
    // empty name instead.
    const std::string name = id.substr(std::min(id.size(), kItemPrefix.size()));
    if (name.starts_with(start)) list += Format("{0}:{1}     ", ++number, name);
  }
  return list;
}

}  // namespace

namespace Commands {

bool IsCommand(const std::string& text) {
  return std::ranges::any_of(GameMgr::CommandNames,
                             [&](std::string_view name) { return !Match(text, Format("^/{0}", name)).empty(); });
}

// Stops at the first function that succeeds, so one text never carries out two commands.
bool Run(const std::string& text) { return GiveEveryItem(text) || GiveItem(text) || LevelUp(text) || Teleport(text); }

std::optional<int> RepeatCount(const std::string& text) { return CountIn(Match(text, R"(^/Repeat\s+(\d+)$)").str(1)); }

std::optional<std::string> HintFor(const std::string& text) {
  // A slash standing alone, even after other words, asks for the list of commands. This comes
  // before `IsCommand`, which would turn it away.
  if (!Match(text, R"((^|\s)/(\s|$))").empty()) return CommandList();
  if (!IsCommand(text)) return std::nullopt;
  if (const std::smatch item = Match(text, R"(^/item\s+(.*)$)"); !item.empty()) return ItemsStartingWith(item.str(1));
  // An empty hint clears the line, unlike the `nullopt` above, which leaves the last one standing.
  return Match(text, R"(^/getCoin\s+)").empty() ? "" : "getCoin @d(0-2) @d(1-1000)";
}

}  // namespace Commands
