#include "combat/buffs/buff_manager.h"
#include "core/events/event_bus.h"
#include "enemies/bosses/boss.h"
#include "enemies/bosses/boss_skill.h"
#include "engine/base/format.h"

namespace {

/// The drumming ogre of the stage, who vanishes and reappears and is harmless to touch.
class Boss_Rapper_script final : public Boss {
  static constexpr int kSkills = 8;
  static constexpr int kFirstRest = 180;

  void OnEnable() override {
    TakeStats("Boss_rapper_sc");
    m_buffmgr = MakeSharedObject<BuffMgr>(this);
    Damage = Attack();
    std::vector<Name> skills;
    for (int number = 1; number <= kSkills; ++number) skills.push_back(Format("FSM_Boss_Rapper_Skill{0}", number));
    rotation_.Start(*this, {"FSM_Boss_Rapper_Idle"}, skills, kFirstRest);
    EnterFight();
  }

  /// It also forgets whatever its own skills were waiting to hear, and every call of the run without a payload.
  void OnGameOver() override {
    eventManager.RemoveAllEvent();
    Boss::OnGameOver();
    EventManager_ton::Instance().RemoveAllEvent<>(this);
  }

  SkillRotation rotation_;
};
REGISTER_CLASS(Boss_Rapper_script);

class FSM_Boss_Rapper_Idle final : public BossIdle {
  void OnInit() override { owner->collider_dmg_int = 1; }
  void OnEnterWith(const StateParms& parms) override { Wait(parms, 1); }
};
REGISTER_CLASS(FSM_Boss_Rapper_Idle);

}  // namespace
