#pragma once

#include "combat/model/damage_info.h"
#include "engine/base/object.h"
#include "engine/tween/tween.h"

class Item_skillMgr_script;
class Node;
class Rouge_Player;
class SkillScobj;

/// A character's active skill, made by class name and driven by the skill card: it cools down, is ready, and is active
/// from `OnUseSkill` until it calls the card's `OnEndSkill`. Its ticks run faster with the player's attack speed.
class Player_Skill : public Object {
 public:
  /// Gives it its card and calls `OnInit`. The card's level is still 0, so the first use lasts as at that level.
  void Init(Item_skillMgr_script* card, const SkillScobj* config);

  /// Grants what the skill gives for the whole run.
  virtual void OnInit() {}
  virtual bool CheckUsing() const;
  virtual void OnUseSkill() = 0;
  virtual void OnEndSkill() = 0;
  virtual void OnLevelUp() {}
  virtual void OnPressSkillBtnOnSkilling() {}
  /// Ends its tweens, timers and subscriptions, without ending the skill.
  void OnGameOver();

  // One of these runs each frame.
  /// The base uses the skill as soon as it is ready, if the settings say so.
  virtual void OnCDUpdate(float deltaTime);
  virtual void OnReadyUpdate(float /*deltaTime*/) {}
  /// The base calls `IntervalAction` every `atkInterval`.
  virtual void OnUpdateSkill(float deltaTime);

  /// Brings `SkillCD` and `SkillDuration` up to the card's level.
  void GetSkillCD();

  const SkillScobj* skillScobj = nullptr;
  /// Seconds.
  float SkillCD = 0;
  float SkillDuration = 0;

 protected:
  /// The most enemies that one blow hits, unless the skill says otherwise.
  static constexpr int kMostTargets = 50;
  /// What a skill adds to a hold count, and later takes away.
  static constexpr int kHold = 100;

  virtual void IntervalAction() {}

  int level() const;
  int levelUp() const { return level() - 1; }

  /// Drains the bar over `SkillDuration` of game time, and then calls `OnEndSkill`.
  void ChangeSlider();
  /// Hands the card back to its cool-down, and stops the bar if it is still draining.
  void Finish();
  /// Running or standing, by the input.
  void RestoreSprite() const;
  /// Enemy bodies and shots pass through the player until the protection ends, `lingerMs` after it is asked to.
  void BeginProtection() const;
  void EndProtection(int lingerMs);
  /// A new, hidden copy of the weapon of the player's skin.
  static Node* NewWeaponCopy();

  // A value of the skill, scaled by the player's stats.
  int GetDmg(float value) const;
  /// At least 1.
  int GetProj(float value) const;
  /// The share of armour that a hit ignores.
  float GetPirecingValue(float value, float bouns) const;
  float GetKnock(float value) const;
  float GetRange(float value) const;
  float GetCritDmg(float value) const;
  /// `value` is in hundredths of a percent.
  bool IsCrit(float value, float bouns) const;

  /// A record of player damage that is credited to the card.
  DmgInfoPtr NewHit(int damage, float knockback, DamageType tag, bool crit = false) const;
  /// Only the picture and the sound of a blow on the ground.
  static void ShowShock(Vec2 center, float radius);

  Item_skillMgr_script* SkillMgr = nullptr;
  Rouge_Player* user = nullptr;
  /// Seconds between interval actions, and toward the next.
  float atkInterval = 0;
  float atkTimer = 0;

 private:
  void StopSlider() const;

  Tween tween;
  Sequence sq;
};
