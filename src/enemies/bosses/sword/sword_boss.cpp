/*
 * Sets up the sword boss and joins it to its skills. On enabling, the entity takes its stats, gets
 * a buff manager, creates its brain by name, and only then enters the fight. The brain gives the
 * rotation its state names, and while the boss lives each update passes from entity to brain to
 * state machine.
 */
#include "combat/buffs/buff_manager.h"
#include "combat/model/stat_config.h"
#include "enemies/bosses/boss.h"
#include "enemies/bosses/boss_skill.h"
#include "engine/base/log.h"

namespace {

/// The living sword. Each wound makes it immune for an instant.
class Boss_DarkSword_script final : public Boss {
  void OnEnable() override {
    TakeStats("Boss_DarkSword_sc");
    m_buffmgr = MakeSharedObject<BuffMgr>(this);
    // The name must match a registered class: an ID of Boss_DarkSword gives Boss_DarkSword_Brain.
    // If none is found, the error is logged and the fight never starts.
    const std::string brainClass = statScobj->Stat_ID + "_Brain";
    LogInfo("{0}", brainClass);
    m_brain = ::Create<Brain>(brainClass);
    if (!m_brain) return LogError("there is no brain {0}", brainClass);
    m_brain->Init(*this, *statScobj);
    EnterFight();
  }

  void OnUpdate(float deltaTime) override {
    if (!IsDie()) m_brain->OnUpdate(deltaTime);
  }

  bool Rejects(const DmgInfo& info) const override { return IsImmune() && !info.Ignore_Inumme; }

  void OnWounded(int, bool) override { Flash(); }

  /// Kept after the boss's death, for the timers that still use it.
  std::unique_ptr<Brain> m_brain;
};
REGISTER_CLASS(Boss_DarkSword_script);

class Boss_DarkSword_Brain final : public Brain {
  static constexpr int kFirstRest = 60;

  void Init(Rouge_Enemy& entity, const BaseStatScobj& config) override {
    owner = &entity;
    entity.Damage = config.Stats[StatName::stat_attack];
    std::vector<Name> skills;
    // Each number has to have a registered skill class of that name; 2 has no place in the
    // rotation.
    for (const int number : {1, 3, 4, 5, 6, 7, 8, 9, 10})
      skills.push_back(Format("FSM_Boss_DarkSword_Skill{0}", number));
    rotation_.Start(entity, {"FSM_Boss_DarkSword_Idle", "FSM_Boss_DarkSword_Charging"}, skills, kFirstRest);
  }

  void OnUpdate(float deltaTime) override { owner->m_fsm->OnUpdate(deltaTime); }

  Rouge_Enemy* owner = nullptr;
  SkillRotation rotation_;
};
REGISTER_CLASS(Boss_DarkSword_Brain);

class FSM_Boss_DarkSword_Idle final : public BossIdle {
  void OnEnterWith(const StateParms& parms) override {
    // Resets the counter to one value, whatever the last skill left in it.
    owner->collider_dmg_int = 1;
    Wait(parms, 1.25f);
  }
};
REGISTER_CLASS(FSM_Boss_DarkSword_Idle);

class FSM_Boss_DarkSword_Charging final : public FSMStat {};
REGISTER_CLASS(FSM_Boss_DarkSword_Charging);

}  // namespace
