/*
 * Runs the parts of a fight that bosses share: scaled stats, joining and leaving the update loop,
 * taking hits, and choosing skills. Stats must be taken before the fight is entered.
 * `SkillRotation` works by events: the idle state raises `IdleEnded`, `ChoseSkill` then switches
 * to the skill machine, and the skill's end leads back to the idle.
 */
#include "enemies/bosses/boss.h"

#include "combat/buffs/buff_manager.h"
#include "combat/model/stat_config.h"
#include "core/events/events.h"
#include "core/scene/map_needs.h"
#include "enemies/enemy_script.h"
#include "engine/assets/content.h"
#include "engine/render/sprite_renderer.h"
#include "game/hud/ui_manager.h"
#include "game/records/settings.h"

namespace {

const MapNeeds kMapNeeds("Boss", {"UIManager"});

const Name kUpdateTag = "Boss";
const Name kSkillMechine = "Skill";

}  // namespace

void Boss::TakeStats(const std::string& configName) {
  constexpr int kFlashMs = 34;
  IsBoss = true;
  ImmuneTime = kFlashMs;
  entityType = EntityType::Boss;
  statScobj = NeedConfig<BaseStatScobj>("ScriptableObject/Enemies/" + configName, Table::Resources);
  SetBaseStat(std::make_shared<BaseStat>(statScobj, this));

  const float difficulty = SettingMgr::Instance().DiffycultBouns();
  SetMaxHp(Cut(difficulty * MaxHp()));
  SetHp(MaxHp());
  // Attack grows by half of the difficulty's surplus: at 1.5, an attack of 100 gains 25.
  AddAttack(Cut((difficulty - 1) * Attack() * 0.5f));
  AddArmor(Cut((difficulty - 1) * Attack() * 0.5f));
}

void Boss::EnterFight() {
  node->SetLayer(Defult_Layer::Layer_Enemy);
  UIManager::Instance()->BossID = Entity_ID().Text();
  Raise(Events::BossAppeared, this);
  Listen(Events::GameLost, {this, &Boss::OnGameOver});
  Listen(Events::GameWon, {this, &Boss::OnGameOver});
  StartUpdating(kUpdateTag, this);
}

void Boss::OnGameOver() {
  StopUpdating(kUpdateTag, this);
  EventManager_ton& bus = EventManager_ton::Instance();
  bus.RemoveAllEvent(Events::GameLost, this);
  bus.RemoveAllEvent(Events::GameWon, this);
}

void Boss::OnUpdate(float deltaTime) {
  // A dead boss stays in the update loop until the run ends, so its steps must do nothing.
  if (!IsDie()) Rouge_Enemy::OnUpdate(deltaTime);
}

void Boss::OnFixedUpdate(float deltaTime) {
  if (m_buffmgr) m_buffmgr->UpdateBuff(deltaTime);
}

void Boss::Flash() {
  // `ImmuneTime` is in milliseconds and there are two fades: 34 gives 0.017 s for each.
  const float half = ImmuneTime / 2000.f;
  // A count and not a flag, so that when flashes overlap, the end of one does not cancel the
  // immunity of another.
  ++ImmuneCount;
  Sequence(this)
      .Append(TweenFade(spriteRenderer, 0.5f, half))
      .Append(TweenFade(spriteRenderer, 1, half))
      .Call({this, [this] { --ImmuneCount; }});
}

void Boss::OutScreen(Vec2, IHitbrodercaster* item) {
  constexpr float kFlingShare = 0.005f;
  StandFling(item, kFlingShare);
}

bool Boss::OnHit(const DmgInfoPtr& record) {
  if (IsDie() || Rejects(*record)) return false;
  // Its own copy of the pointer, so a listener that resets the caller's does not change what the
  // rest works on.
  const DmgInfoPtr info = record;
  info->hitReciver = this;
  // System damage has no source here: it raises no `AboutToDamageEnemy` and credits nobody.
  IHitbrodercaster* source = info->SystemDmg ? nullptr : info->hitbrodercaster;
  if (source) source->HitSource()->eventManager.TriggerEvent(EntityEvents::AboutToDamageEnemy, info);
  // A listener may have killed it.
  if (IsDie()) return false;

  // Even a hit that is wholly reduced costs 1. The record is capped by the health left: 50 against
  // 30 is recorded as 30, which keeps overkill out of the totals.
  const int damage = std::max(1, ReduceDmg(*info));
  info->dmg_dmg = std::min(damage, Hp());
  SetHp(Hp() - damage);
  if (source) source->AddValue(info->dmg_dmg);
  int& total = GameMgr::Instance().DealDamageSummary;
  total = SaturatingAdd(total, info->dmg_dmg);

  // The killing hit also returns false, and raises `BossKilled` in place of `Hurt` and
  // `BossHpChanged`.
  if (IsDie()) {
    ShowDamage(info->dmg_dmg, info->dmg_crit);
    spirate_Player->ChangeTag(SpriteType::Die);
    node->SetLayer(Defult_Layer::Layer_DieEnemy);
    Raise(Events::BossKilled, this);
    return false;
  }
  OnWounded(damage, info->dmg_crit);
  eventManager.TriggerEvent(EntityEvents::Hurt, info);
  Raise(Events::BossHpChanged, this);
  return true;
}

void SkillRotation::Start(Rouge_Enemy& boss, std::initializer_list<Name> restStates, std::vector<Name> skills,
                          int firstRest) {
  boss_ = &boss;
  boss.m_fsm = std::make_unique<FSMBase>(&boss);
  for (const Name state : restStates) boss.m_fsm->AddFSM(state);
  for (const Name state : skills) boss.m_fsm->AddFSM(state, kSkillMechine);
  // Must follow the loop above, since it empties `skills`.
  skillstrings = skillstring_base = std::move(skills);
  boss.eventManager.AddEvent(EntityEvents::IdleEnded, {this, &SkillRotation::ChoseSkill});
  // The states have to be added by now; `firstRest` reaches the idle as the ticks to wait.
  boss.m_fsm->ChangeMechine(kNormalMechine, firstRest);
}

void SkillRotation::ChoseSkill() {
  const Name skill = RandomOf(skillstrings);
  std::erase(skillstrings, skill);
  // Refilled as soon as the last skill is drawn, so the list is never empty at the next draw. With
  // eight skills, the eighth draw brings all eight back, and the same skill may come twice in a
  // row across two cycles.
  if (skillstrings.empty()) skillstrings = skillstring_base;
  boss_->m_fsm->ChangeStat(skill, kSkillMechine);
}
