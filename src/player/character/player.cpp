/*
 * Drives the player through three engine steps. OnFrame spends scaled time on dash charges,
 * movement, regeneration and items; OnPhysicsStep gathers pick-ups and then takes contact damage;
 * OnAfterFrame measures the distance covered and publishes the position to GameMgr. All three do
 * nothing while `die` is set: it starts out true, OnInitialized and GameStart clear it, and the
 * end of a run sets it again.
 */
#include "player/character/player.h"

#include "combat/buffs/buff_manager.h"
#include "combat/model/stat_config.h"
#include "combat/pickups/collectable.h"
#include "core/geometry/layer_queries.h"
#include "core/sprite_animator.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/clock.h"
#include "game/hub/game_manager.h"
#include "game/records/language.h"
#include "items/item/item_container.h"
#include "player/character/ground.h"

namespace {

constexpr float kMagnetRadius = 10;
constexpr int kPickUpsPerStep = 50;

}  // namespace

void Rouge_Player::OnCreate() {
  spriteRenderer = node->Get<SpriteRenderer>();
  spriteRenderer->sortingLayer = "PlayerLayer";
  spirate_Player = node->Get<Spirate_player>();
  node->SetLayer(Defult_Layer::Layer_Player);
  currentDashCount = MaxDashCount;
  GameMgr::Instance().IsInGame = true;
  ListenToRun();
}

// Two sources are joined here: run-wide events, and the player's own eventManager, through which
// OnHit reports how a hit ended.
void Rouge_Player::ListenToRun() {
  Listen(Events::GameWonWithItems, {this, &Rouge_Player::GameWin});
  Listen(Events::GameLostWithItems, {this, &Rouge_Player::GameOver});
  Listen(Events::GameStarted, {this, &Rouge_Player::GameStart});
  Listen(Events::PlayerLevelUp, {this, &Rouge_Player::OnLevelUp});
  Listen(Events::RaisePlayerStat, {this, &Rouge_Player::ChangeStat});
  Listen(Events::RaisePlayerTempStat, {this, &Rouge_Player::ChangeTempStat});
  Listen(Events::GiveRandomStat, {this, &Rouge_Player::GetRandomStat});

  eventManager.AddEvent(EntityEvents::Blocked, {this, &Rouge_Player::OnDef});
  eventManager.AddEvent(EntityEvents::Dodged, {this, &Rouge_Player::OnDodge});
  eventManager.AddEvent(EntityEvents::DamageIgnored, {this, &Rouge_Player::OnMissDamage});
  eventManager.AddEvent(EntityEvents::DeathIgnored, {this, &Rouge_Player::OnMissDie});
}

void Rouge_Player::OnInitialized(const BaseStatScobj* character, const BaseStat& bonuses) {
  m_buffMgr = MakeSharedObject<BuffMgr>(this);
  items_ = std::make_shared<Rouge_Item_Mgr>(this);
  m_item_mgr = items_.get();
  SetBaseStat(std::make_shared<BaseStat>(character, bonuses, this));
  orignal_stat = character;
  grip = character->Grip;
  moveSpeedBouns = character->MoveSpeedBouns;
  SetSize();
  node->tag = "Player";
  m_baseStat->UpdateStat();
  node->SetActive(true);
  // Without this the first OnAfterFrame would count the way from the old prePos to the starting
  // place as walked.
  prePos = Position();
  die = false;
}

void Rouge_Player::AddBuff(IHitbrodercaster* hiter, BuffId buffID, int Duration, int level) {
  m_buffMgr->AddBuff(hiter, buffID, Duration, level, false);
}

void Rouge_Player::OnFrame() {
  const float deltaTime = Clock::Delta() * TimeScale;
  if (deltaTime <= 0 || die) return;
  // While movement is forbidden, as during a dash, charges and regeneration stand still too, but
  // the items below go on ticking.
  if (!forbiddenMove()) {
    RechargeDash(deltaTime);
    Move(deltaTime);
    // The ground may have killed it.
    if (die) return;
    lifeRegeneration(deltaTime);
  }
  m_item_mgr->UpdateItem(deltaTime);
}

void Rouge_Player::OnPhysicsStep() {
  if (die) return;
  CollectPickUps();
  CheckContact();
  CheckEnemyShot();
}

// Two passes share one buffer, so the second overwrites what the first found. The wide one readies
// pick-ups within 10 units; the narrow one collects those that the body touches. Colliders without
// an ISceneCollectable are passed over.
void Rouge_Player::CollectPickUps() {
  std::array<Collider*, kPickUpsPerStep> buffer;
  for (const Collider* near : StaticFunc::GetCollections(Position(), kMagnetRadius, buffer)) {
    if (auto* pickUp = near->node->Get<ISceneCollectable>()) pickUp->ReadyToCollect();
  }
  for (const Collider* touched : StaticFunc::GetCollectableCollections(Position(), ColliderRadius(), buffer)) {
    if (auto* pickUp = touched->node->Get<ISceneCollectable>()) pickUp->OnCollect();
  }
}

void Rouge_Player::OnAfterFrame() {
  if (die || Clock::Delta() * TimeScale <= 0) return;
  // Must come before PlaceAt, which overwrites prePos. Since positions are compared, dashes and
  // knock-backs count as distance too.
  GameMgr::Instance().moveDistance += Distance(prePos, Position());
  PlaceAt(Position());
}

void Rouge_Player::PlaceAt(Vec2 position) {
  node->SetPosition(position);
  // Moving prePos along is what keeps a jump out of moveDistance.
  prePos = position;
  GameMgr& game = GameMgr::Instance();
  // Over closed ground the previous value stays, so LastWalkablePos can lag behind PlayerPosition.
  if (IsOpenGround(position)) game.LastWalkablePos = position;
  game.PlayerPosition = position;
  game.PlayerPosVec2 = GridCtrl::Vec3ToVec2Int(position);
}

void Rouge_Player::GameStart() {
  die = false;
  Raise(Events::PlayerHpChanged, playerhp());
  ShowDashCharges(std::nullopt);
}

void Rouge_Player::GameWin(const ItemTable& /*items*/) {
  GameMgr::Instance().IsInGame = false;
  // Stops the three steps and makes OnHit refuse further hits. A lost run passes through here as
  // well.
  die = true;
  m_baseStat->RemoveEntity();
}

void Rouge_Player::GameOver(const ItemTable& items) {
  GameWin(items);
  spirate_Player->ChangeTag(SpriteType::Die);
}

void Rouge_Player::OnDestroy() {
  // The container is created in OnInitialized, so it is null if that never ran.
  if (items_) items_->ClearAll();
  GameMgr::Instance().IsInGame = false;
  StopListening(this);
}
