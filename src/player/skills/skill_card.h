#pragma once

#include <memory>

#include "items/item/item.h"

class Bar;
class Image;
class Player_Skill;
class Text;

/// The hidden item that every run starts with. It makes the character's skill, shows the bar over the player's head,
/// hears the skill key and is credited with the skill's damage. Without a skill it does nothing.
class Item_skillMgr_script final : public Rouge_Item {
 public:
  void OnAdd() override;
  void OnUpadate(float deltaTime) override;
  void UpdateStat() override {}
  void OnLevelUp() override;
  void OnPlayerLevelUp() override;
  void OnRemoved() override;

  std::string GetItemName() const override;
  std::string GetItemDes(int level) const override;
  std::string GetItemFullDes() const override;

  /// Starts the skill, if the skill agrees.
  void OnUseSkill();
  /// The same, if the player has asked for that in the settings.
  void AutoUseSkill();
  /// The skill is over, and `cdTimer` seconds of its cool-down count as gone.
  void OnEndSkill(float cdTimer);

  /// One step of the cool-down. True when that makes the skill ready.
  bool CoolDown(float deltaTime);
  /// Set the seconds, or the share, of the cool-down that have gone, unless it is ready.
  void SetSkillCD(float cd);
  void SetSkillCDRate(float rate);
  /// Fills that share of the bar.
  void ShowBar(float share) const;

  std::shared_ptr<Player_Skill> _skill;
  bool _skill_is_active = false;
  bool _skill_is_ready = false;

  // The bar's parts, which are there if the skill is.
  Bar* _skill_slider = nullptr;
  Image* _skillBar_fill_back = nullptr;
  Text* SkillText = nullptr;

 private:
  void InitSkill(const std::string& id);
  /// False if the bar's template lacks a part.
  bool BuildBar();
  void OnPressSkillBtn();

  float _skill_cd_timer = 0;
};
