/*
 * Takes one skill through a cycle of cool-down, ready and active, and mirrors it on a bar above
 * the player. Two flags hold the state, and `OnUpadate` passes each frame to the skill method that
 * fits it. The skill calls back: `CoolDown` advances the timer and makes it ready, and
 * `OnEndSkill` starts the next cool-down. A null `_skill` means that setup failed, and the frame
 * update, the key and the texts all allow for it.
 */
#include "player/skills/skill_card.h"

#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/records/settings.h"
#include "player/character/player.h"
#include "player/skills/skill.h"
#include "player/skills/skill_config.h"

namespace {

constexpr float kBarHeight = 0.8f;

}  // namespace

void Item_skillMgr_script::OnAdd() {
  LeaveShop();
  InitSkill(user->m_baseStat->SkillID);
  Subscribe(Hook::OnPlayerLevelUp);
  Listen(Events::SkillKeyPressed, {this, &Item_skillMgr_script::OnPressSkillBtn});
  item_cur_level = 1;
}

void Item_skillMgr_script::InitSkill(const std::string& id) {
  std::unique_ptr<Player_Skill> skill = Create<Player_Skill>(id);
  const auto* config = FindConfig<SkillScobj>("ScriptableObject/Skill/" + id + "_sc", Table::Resources);
  // `BuildBar` is tested last, so no bar is made for a skill that can't be created. As `_skill` is
  // set only after this line, a skill that exists has a complete bar.
  if (!skill || !config || !BuildBar()) return;
  _skill = std::move(skill);
  _skill->Init(this, config);
  // Needs `Init` first, since it reads the skill's config and cool-down length.
  SetSkillCD(0);
}

bool Item_skillMgr_script::BuildBar() {
  Node* bar = Instantiate(FindTemplate("UI/SkillBar", Table::Resources), user->node);
  if (!bar) return false;
  _skill_slider = bar->GetInChildren<Bar>();
  _skillBar_fill_back = _skill_slider ? _skill_slider->fill : nullptr;
  SkillText = bar->GetInChildren<Text>();
  if (const Node* marker = bar->Find("Immune")) player->ImmuneImg = marker->Get<Image>();

  const bool complete = _skillBar_fill_back && SkillText;
  // The bar is a child of the player's node, so its height is set in proportion to the player's
  // size.
  bar->SetLocalPosition({0, Share(kBarHeight, user->Size())});
  bar->SetActive(complete);
  return complete;
}

void Item_skillMgr_script::OnUpadate(float deltaTime) {
  if (!_skill) return;
  if (_skill_is_active) {
    _skill->OnUpdateSkill(deltaTime);
  } else if (_skill_is_ready) {
    _skill->OnReadyUpdate(deltaTime);
  } else {
    _skill->OnCDUpdate(deltaTime);
  }
}

void Item_skillMgr_script::OnPressSkillBtn() {
  // The active flag is set only when there is a skill, so the pointer needs no test here.
  if (_skill_is_active) return _skill->OnPressSkillBtnOnSkilling();
  OnUseSkill();
}

void Item_skillMgr_script::OnUseSkill() {
  if (!_skill || !_skill->CheckUsing()) return;
  // The flags change before the skill runs. A skill that ends itself at once then has `OnEndSkill`
  // clear them last, instead of being left marked active.
  _skill_is_active = true;
  _skill_is_ready = false;
  _skill->OnUseSkill();
}

void Item_skillMgr_script::AutoUseSkill() {
  if (SettingMgr::Instance().setting_auto_use_skill()) OnUseSkill();
}

void Item_skillMgr_script::OnEndSkill(float cdTimer) {
  // Picks up levels gained during the use, before the new cool-down is measured against `SkillCD`.
  _skill->GetSkillCD();
  // The ready flag must be down before `SetSkillCD`, which does nothing while it is up.
  _skill_is_active = _skill_is_ready = false;
  SetSkillCD(cdTimer);
}

bool Item_skillMgr_script::CoolDown(float deltaTime) {
  SetSkillCD(_skill_cd_timer + deltaTime);
  if (_skill_cd_timer < _skill->SkillCD) return false;
  _skill_is_ready = true;
  // Written directly, because `SetSkillCD` now refuses. Time beyond the cool-down is dropped: 7.99
  // + 0.02 seconds of 8 leaves 0, not 0.01.
  _skill_cd_timer = 0;
  ShowBar(1);
  return true;
}

void Item_skillMgr_script::SetSkillCD(float cd) {
  if (!_skill || _skill_is_ready) return;
  _skill_cd_timer = cd;
  const SkillScobj& config = *_skill->skillScobj;
  const float share = Share(cd, _skill->SkillCD);
  ShowBar(share);
  _skillBar_fill_back->color = Lerp(config.Skill_charging_start_color, config.Skill_charging_end_color, share);
}

void Item_skillMgr_script::SetSkillCDRate(float rate) {
  // A rate of 0.5 puts an 8 second cool-down at 4. Even a rate of 1 doesn't make the skill ready;
  // the next `CoolDown` does. During a use the value is lost, as `OnEndSkill` sets the timer anew.
  if (_skill) SetSkillCD(_skill->SkillCD * rate);
}

void Item_skillMgr_script::ShowBar(float share) const { _skill_slider->Show(share); }

void Item_skillMgr_script::OnLevelUp() {
  Rouge_Item::OnLevelUp();
  if (_skill) _skill->OnLevelUp();
}

void Item_skillMgr_script::OnPlayerLevelUp() {
  constexpr int kPlayerLevelsPerLevel = 10;
  // Player levels 10, 20, 30 and so on each add one card level, up to the maximum. The skill's
  // duration follows at the next `GetSkillCD`, when a use ends.
  if (!IsMaxLevel() && user->Level() % kPlayerLevelsPerLevel == 0) ++item_cur_level;
}

void Item_skillMgr_script::OnRemoved() {
  if (_skill) _skill->OnGameOver();
  Rouge_Item::OnRemoved();
}

std::string Item_skillMgr_script::GetItemName() const {
  return _skill ? _skill->skillScobj->GetSkillName() : Localized("技能卡", "SkillCard", "技能卡");
}

std::string Item_skillMgr_script::GetItemDes(int /*level*/) const {
  return _skill ? Localized(_skill->skillScobj->Skill_Description, _skill->skillScobj->Skill_Description_en) : "Skill";
}

std::string Item_skillMgr_script::GetItemFullDes() const {
  return _skill ? _skill->skillScobj->GetSkillDes() : GetItemDes(0);
}

REGISTER_CLASS(Item_skillMgr_script);
