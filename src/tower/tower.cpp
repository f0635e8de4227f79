/*
 * Runs a tower from building to sale: it counts time, fires, collects specials and works out its
 * figures. `Init` must come before `OnBulid`, since the figures are read through the config
 * pointer that it stores. Bonuses pile up in the `Extra` fields, and `RefreshInfo` turns them and
 * the level into the figures that shooting and the panel read. `OnUpdate` refreshes, calls the
 * kind's `Shoot` and then tells the specials, which may change the bonuses for the next attack.
 */
#include "tower/tower.h"

#include "core/events/events.h"
#include "core/pool/plain_pool.h"
#include "core/sprite_animator.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "game/hub/game_manager.h"
#include "items/item/targets.h"
#include "player/character/player.h"
#include "tower/mode/tower_panel.h"
#include "tower/specials/tower_special.h"

namespace {
constexpr float kBonusPerPlayerLevel = 0.01f;
}  // namespace

void Tower::Init(const TowerScobj& config, bool powered) {
  towerScobj = &config;
  IsPowered = powered;
  ID = config.TowerID;
  MaxLevel = config.MaxLevel;
  Listen(Events::PlayerLevelUp, {this, &Tower::OnPlayerLvUp});
}

void Tower::OnDestroy() { StopListening(this); }

void Tower::OnBulid(Node* baseObject) {
  // In the base's own space.
  constexpr float kScale = 1.25f, kHeight = 1.6f, kMuzzleHeight = 0.75f;

  // A player at level 10 starts it with 0.1 on each of the three. This assigns, so it has to come
  // before any special is added.
  ExtraRange = ExtraDmgBouns = ExtraAtkSpd = GameMgr::Instance().player->Level() * kBonusPerPlayerLevel;
  RefreshInfo();

  node->SetParent(baseObject);
  node->SetScale(kScale);
  node->SetLocalPosition(kUp * kHeight);
  mVec = node->Position();
  shootPos = mVec + kUp * kMuzzleHeight * baseObject->Scale().x;
  Look()->SetActive(true);
  circleIndicator = NewRangeCircle(mVec);

  // A copy, because each draw is struck off this tower's own list and the config must keep its
  // full one.
  AddAbleSpecials = towerScobj->PTag;
  AddRandomSpecialPowered();
}

void Tower::OnUpdate(float deltaTime) {
  atkTimer += deltaTime;
  if (atkTimer < AtkInterval) return;
  // Keeps the overshoot: 1.05 seconds against an interval of 1 leaves 0.05 toward the next attack.
  atkTimer -= AtkInterval;
  // Comes after the subtraction, which needs the interval that was waited for, and before the
  // shot, so that bonuses gained since the last refresh count in it.
  RefreshInfo();
  if (!Shoot()) return;
  for (const auto& special : mSps) special->OnShoot(*this);
}

void Tower::OnLevelUp() {
  if (IsMaxLevel()) return;
  AddRandomSpecialPowered();
  // `Look` picks the child by `Level`, so the old look must be hidden before the level rises:
  // going from 1 to 2 turns child 0 off and child 1 on.
  Look()->SetActive(false);
  ++Level;
  Look()->SetActive(true);
  RefreshInfo();
}

void Tower::OnSell() {
  Destroy(circleIndicator);
  Destroy(node);
}

void Tower::OnPlayerLvUp() {
  ExtraDmgBouns += kBonusPerPlayerLevel;
  ExtraAtkSpd += kBonusPerPlayerLevel;
  ExtraRange += kBonusPerPlayerLevel / 2;
  RefreshInfo();
}

TowerLevel Tower::WithBonuses(int level) const {
  const TowerScobj& config = *towerScobj;
  const float weight = IsPowered ? 1.1f : 1;
  const float shortest = config.minSpd * (IsPowered ? 0.8f : 1);

  // Starts from the bare config each time, so bonuses never compound. With a `dmgBouns` of 1, an
  // attack of 100 and a bonus of 0.5 give 150; on a powered base that bonus weighs 0.55.
  TowerLevel stats = config.At(level, IsPowered);
  stats.attack = Cut((1 + weight * ExtraDmgBouns * config.dmgBouns) * stats.attack);
  // The floor keeps a large speed bonus from bringing the interval to zero or below, where every
  // frame would attack. With 1 second, a bonus of 0.8 and a floor of 0.4, the result is 0.4 and
  // not 0.2.
  stats.interval = std::max(stats.interval * (1 - weight * ExtraAtkSpd * config.spdBouns), shortest);
  stats.range = Cut((1 + weight * ExtraRange * config.rangeBouns) * stats.range);
  stats.bullets = std::max(1, Cut((1 + ExtraProjCount) * stats.bullets));
  stats.specialRate += ExtraRate;
  return stats;
}

void Tower::RefreshInfo() {
  constexpr int kPriceAtMaxLevel = 99;
  const TowerLevel now = WithBonuses(Level);
  Name = now.name;
  Description = now.description;
  Attack = now.attack;
  AtkInterval = now.interval;
  range = now.range;
  bulletCount = now.bullets;
  knock = now.knock;
  SpecialRate = now.specialRate;
  sellPt = now.refund;

  // `At` holds the level to the last one, so at the top level the next figures equal the present
  // ones.
  const TowerLevel next = WithBonuses(Level + 1);
  NextAttack = next.attack;
  NextInterval = next.interval;
  NextRange = next.range;
  NextBullet = next.bullets;
  buyRequirePt = IsMaxLevel() ? kPriceAtMaxLevel : next.price;
}

float Tower::actualRange() const { return TowerModPanelCtrl::Instance()->InUnits(range); }

DmgInfoPtr Tower::CreateDmgInfo(float bouns) {
  return NewDmgInfo(Cut(Attack * bouns), false, knock, DamageType::Special, this, false, 1);
}

void Tower::AddRandomSpecialPowered() {
  if (AddAbleSpecials.empty()) return;
  // A copy, since `AddSpecialPowerd` erases the entry from the very list that a reference would
  // point into.
  const std::string drawn = RandomOf(AddAbleSpecials);
  AddSpecialPowerd(drawn);
}

void Tower::AddSpecialPowerd(const std::string& id) {
  std::erase(AddAbleSpecials, id);
  const std::shared_ptr<TowerSp> special = ObjectPool2::Instance().GetObject<TowerSp>(id);
  if (!special) return;
  mSps.push_back(special);
  special->OnAdd(*this);
}

void Tower::OpenIndicator(bool immediately) {
  if (!immediately) return ResizeRangeCircle(circleIndicator, actualRange());
  KillTweens(circleIndicator);
  circleIndicator->SetScale(actualRange());
}

void Tower::CloseIndicator() { ResizeRangeCircle(circleIndicator, 0); }

Entity* Tower::TheBoss() { return TowerModPanelCtrl::Instance()->Boss; }

bool Tower::CheckAtkBossFirst() const {
  // `BossPos` goes through the boss pointer, so the test that the boss has appeared must stay
  // ahead of it.
  return ATKBossFirst && TowerModPanelCtrl::Instance()->BossApear && Distance(mVec, BossPos()) <= actualRange();
}

Entity* Tower::Target() const { return CheckAtkBossFirst() ? TheBoss() : NearestEnemy(mVec, actualRange()); }

bool Tower::NoTarget() {
  atkTimer = 0.8f * AtkInterval;
  return false;
}

Vec2 Tower::BossPos() { return TheBoss()->node->Position(); }

Vec2 Tower::BossDir() const { return AimAt(mVec, TheBoss()); }

bool Tower::CheckHasEnemy() {
  const Entity* enemy = NearestEnemy(mVec, actualRange());
  if (enemy) EnemyDir = AimAt(mVec, enemy);
  return enemy != nullptr;
}

bool Tower::CheckAttack() {
  if (CheckAtkBossFirst()) {
    ATTACK(BossDir());
  } else if (CheckHasEnemy()) {
    ATTACK(EnemyDir);
  } else {
    return NoTarget();
  }
  return true;
}

Spirate_player* Tower::Animator() const { return Look()->ChildAs<Spirate_player>(0); }

void Tower::AttackAtFrame(int frame, Handler<> action) const {
  Animator()->ChangeTag(SpriteType::Attack);
  Animator()->AddFrameEvent(frame, std::move(action));
}

void AnimatedTower::OnBulid(Node* baseObject) {
  Tower::OnBulid(baseObject);
  shootPos = Animator()->node->Position();
}

void AnimatedTower::OnLevelUp() {
  Tower::OnLevelUp();
  // The base may have switched to another look with its own animated part, so this has to be read
  // after it.
  shootPos = Animator()->node->Position();
}

bool TowerRoll(int percent) { return RandomInt(0, 101) <= percent; }

Node* NewRangeCircle(Vec2 center) {
  Node* circle = Instantiate(NeedTemplate("TowerIndicator"));
  circle->SetPosition(center);
  circle->SetScale(0);
  return circle;
}

void ResizeRangeCircle(Node* circle, float radius, float seconds) {
  KillTweens(circle);
  TweenScale(circle, radius, seconds).RealTime();
}
