/*
 * Carries an enemy through repeated lives. Init prepares it once, then gives it fresh stats and
 * raises the Reborn event, whose handler clears the old life, scales the stats and starts the
 * normal states. Requests to change state first pass TakesOrders, which lets an overdue death
 * happen and then refuses the dead. Die closes the life by clearing buffs and finishing the state
 * machine.
 */
#include "enemies/enemy.h"

#include "combat/buffs/buff_manager.h"
#include "combat/grid/grid_manager.h"
#include "combat/model/stat_config.h"
#include "core/events/events.h"
#include "core/geometry/layers.h"
#include "core/scene/map_needs.h"
#include "core/sprite_animator.h"
#include "enemies/fsm/state_machine.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/hub/game_manager.h"

namespace {

const MapNeeds kMapNeeds("Rouge_Enemy", {"EnemyCtrl"});

}  // namespace

using enum StatName;

Rouge_Enemy::Rouge_Enemy() = default;
Rouge_Enemy::~Rouge_Enemy() = default;

void Rouge_Enemy::OnCreate() {
  spirate_Player = node->Get<Spirate_player>();
  spriteRenderer = node->Get<SpriteRenderer>();
}

void Rouge_Enemy::OnDestroy() { eventManager.RemoveAllEvent(); }

void Rouge_Enemy::Init(BaseStatScobj* config, int level) {
  // Runs for the first life only. A second SetUp would add the Reborn handler again, and later
  // lives keep the first config even if given another.
  if (!statScobj) SetUp(config);
  ImmuneTime = 0;
  LastKillTag = DamageType::Null;
  // Has to come before the event, because the Reborn handler reads and fills this new stat object.
  SetBaseStat(std::make_shared<BaseStat>(statScobj, this));
  eventManager.TriggerEvent(EntityEvents::Reborn, level);
}

void Rouge_Enemy::SetUp(BaseStatScobj* config) {
  statScobj = config;
  Body* body = node->GetOrAdd<Body>();
  // Flying enemies and bosses pass over barriers and unwalkable ground.
  if (config->FlyingMob || config->stat_entityType == EntityType::Boss) {
    body->excludedLayers = LayerMask::Of(Defult_Layer::Layer_Barrier, Defult_Layer::Layer_UnWalkable);
  }
  eventManager.AddEvent(EntityEvents::Reborn, {this, &Rouge_Enemy::OnRebirth});
}

void Rouge_Enemy::BuildStates(std::initializer_list<Name> states) {
  if (m_fsm) m_fsm->DropPending();
  // The old machine is kept until the next rebuild instead of being destroyed here, so a call made
  // from inside one of its states does not delete the code's own object.
  retiredFsm_ = std::exchange(m_fsm, std::make_unique<FSMBase>(this));
  for (const Name state : states) m_fsm->AddFSM(state);
  m_buffmgr = MakeSharedObject<BuffMgr>(this);
}

void Rouge_Enemy::OnRebirth(int level) {
  // The reset and the new health must come before the change of mode at the end. With HasDie still
  // set, or no health left, TakesOrders would refuse it.
  ResetForLife();
  ScaleStats(level);
  SetSize();
  entityType = m_baseStat->stat_entityType;
  Damage = Attack();
  node->SetLayer(Defult_Layer::Layer_Enemy);
  node->SetRotation(0);
  node->SetActive(true);
  ChangeToNormalActionMode();
}

void Rouge_Enemy::ResetForLife() {
  spriteRenderer->color = kWhite;
  HasDie = IsBoss = IsVoid = false;
  EntitySpecialTags.clear();
  ImmuneCount = collider_dmg_int = 0;

  // It may have died on special ground, which it then never left.
  LeaveGrid();
  grip = statScobj->Grip;
  moveSpeedBouns = 1;
  forceDirection = kZero;
}

void Rouge_Enemy::ScaleStats(int level) {
  constexpr int kFullStrengthDifficulty = 4;
  constexpr float kStrengthPerDifficulty = 0.125f;

  const BaseStatScobj& config = *statScobj;
  // Difficulty 4 is the neutral point with strength 1; difficulty 6 gives 1.25 and difficulty 2
  // gives 0.75.
  const float strength = (GameMgr::Instance().GameDiffyculty - kFullStrengthDifficulty) * kStrengthPerDifficulty + 1;
  const float extraPower = EnemyCtrl::Instance()->GetEnemyPower() - 1;

  // A base of 0.2 with an extra power of 1 and a strength of 1.25 becomes 0.375.
  const auto reduction = [&](float base) { return (base + 0.1f * extraPower) * strength; };
  meleeDamageReduce = reduction(config.MeleeDmgReduction);
  rangedDamageReduce = reduction(config.RangedDmgReduction);
  explosionDamageReduce = reduction(config.ExplosionDmgReduction);
  miniondamageReduce = reduction(config.MinionDmgReduction);
  specialDamageReduce = reduction(config.SpecialDmgReduction);
  elementalDmgReduce = reduction(config.ElementalDmgReduction);

  // The share sets how strongly a stat follows enemy power. At a power of 3, health is multiplied
  // by 3, attack by 2 and speed by 1.4, before difficulty is applied.
  const auto empowered = [&](StatName stat, float powerShare) {
    return (powerShare * extraPower + 1) * config.GetEnemyStatValue(stat, level);
  };
  SetLevel(level);
  // At least 1, so that cutting off the fraction cannot produce an enemy born without health.
  SetMaxHp(std::max(1, Cut(strength * empowered(stat_max_hp, 1))));
  SetHp(MaxHp());
  SetAttack(Cut(strength * empowered(stat_attack, 0.5f)));
  SetArmor(0);
  // Speed takes only half of the difficulty's effect: a strength of 1.25 counts as 1.125.
  SetStat(stat_move_speed, Cut(((strength - 1) * 0.5f + 1) * empowered(stat_move_speed, 0.2f)));
  SetStat(stat_size, config.GetEnemyStatValue(stat_size, 0));
  SetStat(stat_knockback_def, level + config.Stats[stat_knockback_def]);
  KnockBack = (config.Stats_up_perLevel[stat_knockback] * level + config.Stats[stat_knockback]) / 100;
  m_baseStat->Stat_enemyStat = config.Stat_enemyStat.AtLevel(level);
}

void Rouge_Enemy::OnUpdate(float deltaTime) {
  if (m_dmgtext) AgeDmgText(deltaTime);
  if (m_fsm) m_fsm->OnUpdate(deltaTime);
}

void Rouge_Enemy::FetchBehind(StepHook hook, int hop) const {
  if (hook == StepHook::FixedUpdate) {
    if (hop == 1 && m_buffmgr) m_buffmgr->FetchBuffs();
    return;
  }
  if (m_fsm) m_fsm->FetchTick(hop);
  // The walking state turns the picture each step.
  if (hop == 1 && spirate_Player) FetchLines(spirate_Player->StepFields());
}

void Rouge_Enemy::OnFixedUpdate(float deltaTime) {
  if (HasDie) return;
  if (m_buffmgr) m_buffmgr->UpdateBuff(deltaTime);
  const GridCtrl* map = GridCtrl::Instance();
  // Puts an enemy that has left the map back inside; without a map the position is left as it is.
  if (map && !map->IsInMap(Position())) node->SetPosition(map->GetPositionInMap(Position()));
}

// Not a plain query: an enemy that is out of health but not yet marked dies here, before the
// answer.
bool Rouge_Enemy::TakesOrders() {
  if (IsDie() && !HasDie) Die();
  return m_fsm && !HasDie;
}

void Rouge_Enemy::GetKnocked(const Knock& knock) {
  if (TakesOrders()) m_fsm->ChangeStat(kKnockedState, knock);
}

void Rouge_Enemy::OnKnock(float value, Vec2 dir) {
  constexpr float kSeconds = 0.25f;

  GetKnocked({dir, value, kSeconds});
}

void Rouge_Enemy::ChangeToForceActionMode() {
  // One that is flung off the screen has begun to die, but is not yet in its die state.
  const bool flung = HasDie && m_fsm && !m_fsm->Finished();
  if (flung) m_fsm->DropPending();
  // The flung case is tested first because HasDie is already set, and TakesOrders would refuse it.
  if (flung || TakesOrders()) m_fsm->ChangeStat(kNullState, kNormalMechine);
}

void Rouge_Enemy::ChangeToNormalActionMode() {
  if (TakesOrders()) m_fsm->ChangeMechine(kNormalMechine);
}

void Rouge_Enemy::ChangeFSMStat(Name statName, Name mechineName, const StateParms& values, int delay) {
  if (TakesOrders()) m_fsm->ChangeStat(statName, mechineName, values, delay);
}

void Rouge_Enemy::Die() {
  // Set first, so that a state change requested during the cleanup below is refused and cannot
  // start Die a second time.
  HasDie = true;
  DeleteDmgText();
  if (m_buffmgr) m_buffmgr->RemoveAllBuff();
  RemoveAllImmuneBuff();
  for (int i = 0; i < node->ChildCount(); ++i) node->Child(i)->SetActive(false);
  if (m_fsm) m_fsm->Finish(DieState());
  // Last, since the state that it leaves may put it back on the enemies' layer.
  node->SetLayer(Defult_Layer::Layer_DieEnemy);
}

void Rouge_Enemy::AnnounceDeath() { Raise(Events::EnemyDied, this); }
