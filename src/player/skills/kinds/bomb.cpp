#include "combat/areas/explosion.h"
#include "player/skills/charge_skill.h"
#include "player/skills/skill_script.h"

namespace {

const PoolKey kBomb("Traps/Bomb/Bomb");

/// Drops a bomb at the player's feet, which goes off by itself some seconds later.
class Skill_Bomb final : public ChargeSkill {
  static constexpr int kFuseMs = 3000;
  static constexpr float kWarningSeconds = 0.75f;
  static constexpr int kFriendlyWarning = 2;
  static constexpr float kBlastSeconds = 0.75f;

  /// Settled when the bomb is dropped.
  struct Blast {
    Vec2 place = kZero;
    float range = 0;
    float knockback = 0;
    int damage = 0;
  };

  void OnInit() override {
    showsZero = true;
    emptiesBar = false;
    Rouge_Item::AddModifier(ExtraStat::ExplosionBouns, 0.4f);
  }

  void OnUseSkill() override {
    SpendCharge();
    if (auto* bomb = TakePooled<Spirate_player>(kBomb)) {
      const float size = levelUp() * 0.25f + 2;
      const Blast blast{user->Position(), GetRange(size), GetKnock(size), GetDmg(levelUp() * 5 + 20)};
      bomb->Active(blast.place, 1);
      After(kFuseMs, {this, [this, bomb, blast] { Warn(bomb, blast); }});
    }
    OnEndSkill();
  }

  void OnEndSkill() override { Finish(); }

  void Warn(Spirate_player* bomb, const Blast& blast) {
    bomb->ChangeTag(SpriteType::Run);
    StaticFunc::SpawnCircleIndicator(blast.place, kWarningSeconds, blast.range, kFriendlyWarning);
    // Its animation ends by hiding it. A bomb that is still shown is only going with its scene.
    const auto onGone = [this, bomb, blast] {
      if (!bomb->node->Active()) GoOff(blast);
    };
    bomb->OnDistoryAction = {this, onGone};
  }

  void GoOff(const Blast& blast) const {
    const DmgInfoPtr hit = NewHit(blast.damage, blast.knockback, DamageType::Explosion);
    if (Explosion_Apply* explosion = Explode(Blasts::Bomb, blast.place, blast.range, hit)) {
      explosion->destoryTime = kBlastSeconds;
    }
  }
};
REGISTER_CLASS(Skill_Bomb);

}  // namespace
