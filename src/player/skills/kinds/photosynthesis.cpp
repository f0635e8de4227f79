/*
 * Fixes a circle where the player stands at the time of use and then watches the distance to it.
 * Time inside builds up and is paid out as small heals, while armor is granted or taken back only
 * when the player crosses the edge. One area node serves every use and is hidden in between.
 */
#include "player/skills/skill_script.h"

namespace {

/// Heals at once, and leaves a circle on the ground that heals and shields the player while it stands there.
class Skill_photosynthesis final : public Player_Skill {
  static constexpr float kFirstHealShare = 0.25f;
  static constexpr float kHealShare = 0.01f;
  static constexpr float kHealSeconds = 0.1f;
  static constexpr int kArmorInside = 25;

  void OnInit() override {
    area = Instantiate(NeedTemplate("Area_heal_green"));
    orignalSize = area->Scale().x;
    area->SetActive(false);
    user->AddLifeRegeneration(1);
    Rouge_Item::AddModifier(ExtraStat::DamageBouns, -0.1f);
    Rouge_Item::AddModifier(ExtraStat::AutoRecoverSpeed, 0.15f);
    Rouge_Item::AddModifier(ExtraStat::RecoverHpBouns, 0.2f);
  }

  void OnLevelUp() override {
    Rouge_Item::AddModifier(ExtraStat::RecoverHpBouns, 0.1f);
    Rouge_Item::AddModifier(ExtraStat::AutoRecoverSpeed, 0.1f);
  }

  /// It waits for the player, whatever the settings say.
  void OnCDUpdate(float deltaTime) override { SkillMgr->CoolDown(deltaTime); }

  void OnUseSkill() override {
    user->AddHp(Cut(kFirstHealShare * user->MaxHp()));
    radius = GetRange(0.5f * levelUp() + 4);
    area->SetPosition(user->Position());
    area->SetScale(orignalSize * radius);
    area->SetActive(true);
    ChangeSlider();
  }

  void OnUpdateSkill(float deltaTime) override {
    SetInRange(Distance(user->Position(), area->Position()) <= radius);
    if (!IsInRange) {
      // Time outside eats up what was saved, twice as fast as it was earned.
      if (atkTimer > 0) atkTimer -= 2 * deltaTime;
      return;
    }
    // Pays for long frames too: 0.25 seconds from zero gives two heals and keeps 0.05.
    for (atkTimer += deltaTime; atkTimer >= kHealSeconds; atkTimer -= kHealSeconds) {
      // At 30 maximum health one percent is only 0.3, so the floor of 1 applies.
      user->AddHp(std::max(1, Cut(kHealShare * user->MaxHp())));
    }
  }

  void OnEndSkill() override {
    // Takes the armor back if the player is still inside; otherwise it changes nothing.
    SetInRange(false);
    area->SetActive(false);
    Finish();
  }

  void SetInRange(bool inside) {
    if (std::exchange(IsInRange, inside) == inside) return;
    user->m_baseStat->ChangeTempStatValue(StatName::stat_armor, inside ? kArmorInside : -kArmorInside);
  }

  Node* area = nullptr;
  /// The area's scale for a radius of 1.
  float orignalSize = 1;
  float radius = 0;
  bool IsInRange = false;
};
REGISTER_CLASS(Skill_photosynthesis);

}  // namespace
