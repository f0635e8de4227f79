#pragma once

#include <string>

class BaseStatScobj;
class Node;

inline constexpr int kClassCount = 5;

/// 0 Archer, 1 Warrior, 2 Magician, 3 Assassin, 4 Summoner.
const BaseStatScobj& ClassConfig(int classIndex);
/// The id of the item that the class starts with; empty if it has none.
std::string ClassWeapon(int classIndex);

/// Free, or bought.
bool CheckHasUnLockCharacter(const BaseStatScobj& character);

/// Starts `GameMgr::powerUpStat` afresh from the permanent upgrades, so that the class of an earlier run leaves nothing
/// in it.
void ResetRunBonuses();

/// Makes `$hero` in content/engine.yaml's page lists stand for the pages of the figure that the body shows, so that a
/// scene loads only the chosen hero's frames.
void ShowHero(Node& body);
/// The same in a run, where `$hero` also stands for the pages of the items that the run opens with, as its class
/// weapon: they are drawn from its first frame on, before the shop names them among those bought.
void ShowRunHero(Node& body);
/// Makes `$hero` stand for the pages of the hero that the select opens on, its first character's first skin, so that
/// they are decoded while the scene before it is still shown.
void NameOpeningHero();

/// What the player picks before a run.
struct RunChoice {
  /// Hands the choice to `GameMgr`, and adds the class's bonuses to those of the run.
  void Commit() const;

  BaseStatScobj* character = nullptr;
  int skin = 0;
  int classIndex = 0;
  /// The scene's name.
  std::string map;
};
