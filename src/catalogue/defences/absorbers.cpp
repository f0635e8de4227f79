/*
 * Defensive items that step in before a hit or a death takes effect. All but the extra life edit
 * the damage record they are handed, so whatever reads it afterwards sees the changed damage. The
 * shield and the shadows pass over a hit of zero or less, so a hit that one has swallowed costs
 * the other nothing. The shield and the extra life drop their hook once spent, while the shadows
 * keep theirs and count what is left.
 */
#include "combat/feedback/floating_text.h"
#include "core/input/input_manager.h"
#include "core/sprite_animator.h"
#include "engine/assets/content.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"
#include "player/character/player.h"

namespace {

const ItemParts kShieldParts("Item_shield", {""});
const ItemParts kShadowAvoidParts("Item_shadowAvoid", {""});

/// The player's intake ignores a hit with this damage.
constexpr int kAbsorbed = -9999;
constexpr Color kAlarm{1, 0, 0, 1};

/// A bubble that swallows whole hits until its points are gone, and then recharges.
class Item_shield_script final : public Rouge_Item {
  static constexpr float kHpSharePerLevel = 0.25f, kTopLevelReduction = 0.25f;
  static constexpr int kLeastPointsPerLevel = 10;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    shield = AttachPrefab();
    IntervalAction();
  }

  void OnLevelUp() override {
    Rouge_Item::OnLevelUp();
    // Reaching the top level with the bubble up must switch on the reduction at once. This repeats
    // the present state and refills nothing.
    Show(busy);
  }

  void IntervalAction() override {
    UpdateStat();
    const float maxHpRate = kHpSharePerLevel * (item_cur_level + IsMaxLevel());
    // The top level counts as one level more. With 100 maximum health, level 2 below the top gives
    // 0.25 * 2 * 100 = 50 points. With only 20, level 1 would give 5, so the floor of 10 applies.
    Hp = std::max(Cut(maxHpRate * user->MaxHp()), kLeastPointsPerLevel * item_cur_level);
    Subscribe(Hook::BeforeGetHurt);
    widget.SetText("");
    Show(true);
  }

  void BeforeGetHurt(const DmgInfoPtr& info) override {
    if (info->dmg_dmg <= 0) return;
    // With 10 points left, a hit of 50 leaves -40 and is still swallowed whole. The negative rest
    // is dropped, as the recharge sets the points afresh.
    Hp -= std::exchange(info->dmg_dmg, kAbsorbed);
    Show(Hp > 0);
    if (Hp > 0) return;
    // Hits must pass while the bubble is down; `IntervalAction` subscribes again.
    Unsubscribe(Hook::BeforeGetHurt);
    FlowText::Show(UserPosition() + kUp * (user->node->Scale().y / 3), kAlarm, "ShieldBreak");
  }

  /// The recharge waits while it is up.
  void Show(bool up) {
    busy = up;
    shield->Child(0)->ChildAs<Text>(0)->Set(up ? std::to_string(Hp) : "");
    shield->Child(1)->SetActive(up);
    const bool reduces = up && IsMaxLevel();
    // The modifier changes only with its state, so repeated calls do not stack it. At the top
    // level, raising the bubble adds 0.25, a hit that leaves points changes nothing, and the break
    // adds -0.25.
    if (std::exchange(hasAdd, reduces) == reduces) return;
    AddModifier(ExtraStat::DamageReduction, reduces ? kTopLevelReduction : -kTopLevelReduction);
  }

  Node* shield = nullptr;
  int Hp = 0;
  bool hasAdd = false;
};
REGISTER_CLASS(Item_shield_script);

/// Shadows of the player each take one hit, and grow back one at a time.
class Item_shadowAvoid_script final : public Rouge_Item {
  static constexpr float kOffsets[] = {-0.6f, 0.6f, -1.5f, 2.4f};
  static constexpr float kScale = 0.75f, kHealShare = 0.02f;
  static constexpr Color kShade{0.3f, 0.3f, 0.3f, 0.5f};

  struct Shadow {
    Spirate_player* animator;
    SpriteRenderer* picture;
    Tween change{};
  };

  void OnAdd() override {
    Rouge_Item::OnAdd();
    AddModifier(ExtraStat::DamageBouns, -0.2f);
    AddModifier(ExtraStat::InummeTime, 0.25f);
    AttachPrefab();
    UpdateStat();
    // All the shadows are made now, hidden, in the order in which they will appear. The list does
    // not grow later, so references into it stay valid.
    for (const float offset : kOffsets) CreateShadow(offset);
    while (curShadow < item_proj) IntervalAction();
    Subscribe(Hook::BeforeGetHurt);
  }

  void CreateShadow(float offset) {
    Node* copy = Instantiate(NeedTemplate(GameMgr::Instance().prefabPath), user->node);
    copy->SetActive(false);
    copy->SetScale(kScale);
    copy->SetLocalPosition(kRight * Share(offset, user->SpriteScale()));
    SpriteRenderer* picture = shadows.emplace_back(copy->Get<Spirate_player>(), copy->Get<SpriteRenderer>()).picture;
    picture->color = kShade;
    picture->order = -1;
  }

  void UpdateStat() override {
    Rouge_Item::UpdateStat();
    // Two shadows at level 1, three at level 2 and four from level 3. The cap keeps `curShadow`
    // inside the list.
    item_proj = std::min(item_cur_level + 1, Count(kOffsets));
  }

  void OnLevelUp() override {
    Rouge_Item::OnLevelUp();
    user->AddDodge(5);
    if (IsMaxLevel()) Subscribe(Hook::OnDodgeDamage);
  }

  void OnUpadate(float deltaTime) override {
    // The timer stands still at full strength, so `IntervalAction` does not reach past the last
    // shadow.
    if (curShadow < item_proj) Rouge_Item::OnUpadate(deltaTime);
    const InputMgr& input = *InputMgr::Instance();
    const SpriteType gait = input.IsInputDir() ? SpriteType::Run : SpriteType::Idle;
    for (const Shadow& shadow : std::span(shadows).first(curShadow)) {
      shadow.animator->SetFlip(input.FlipX());
      if (shadow.animator->currentTag() != gait) shadow.animator->ChangeTag(gait);
    }
  }

  void IntervalAction() override {
    item_timer = 0;
    widget.SetText("");
    // The shadows in use are the first `curShadow` of the list: growth takes the next one, and a
    // hit takes the last.
    Shadow& shadow = shadows[curShadow++];
    shadow.picture->node->SetActive(true);
    Change(shadow, kScale, kShade.a, 0.25f);
  }

  void BeforeGetHurt(const DmgInfoPtr& info) override {
    if (curShadow < 1 || info->dmg_dmg <= 0) return;
    info->dmg_dmg = kAbsorbed;
    Shadow& shadow = shadows[--curShadow];
    Change(shadow, 2 * kScale, 0, 1).Then({this, [node = shadow.picture->node] { node->SetActive(false); }});
    if (IsMaxLevel()) player->HealHp(kHealShare, this);
  }

  void OnDodgeDamage(const DmgInfoPtr&) override { player->HealHp(kHealShare, this); }

  /// It ends the last change, so that an old fade cannot hide a shadow that has grown back.
  Tween Change(Shadow& shadow, float scale, float alpha, float seconds) {
    shadow.change.Kill();
    return shadow.change = Sequence(this)
                               .Append(TweenScale(shadow.picture->node, scale, seconds))
                               .Join(TweenFade(shadow.picture, alpha, seconds));
  }

  std::vector<Shadow> shadows;
  int curShadow = 0;
};
REGISTER_CLASS(Item_shadowAvoid_script);

/// Brings the player back once, at half health and untouchable for a moment.
class Item_1UP_script final : public Rouge_Item {
  static constexpr float kImmuneSeconds = 3;
  static constexpr int kImmunity = 100;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    LeaveShop();
    user->AddLifeRegeneration(1);
    AddModifier(ExtraStat::AutoRecoverSpeed, 0.25f);
    Subscribe(Hook::BeforeDead);
  }

  void BeforeDead(const DmgInfoPtr&) override {
    Unsubscribe(Hook::BeforeDead);
    FlowText::Show(UserPosition() + kUp * (1.25f * user->ColliderRadius()), kAlarm, "1UP Break");
    user->SetHp(user->MaxHp() / 2);
    // This is a count and not a flag, so taking the same 100 away later leaves immunity from other
    // sources in place.
    user->ImmuneCount += kImmunity;
    timer = kImmuneSeconds;
  }

  void OnUpadate(float deltaTime) override {
    // The timer is positive only after the revival, so the immunity is taken back once, in the
    // frame that uses the timer up.
    if (timer <= 0) return;
    widget.ShowCountdown(timer -= deltaTime, kImmuneSeconds);
    if (timer > 0) return;
    user->ImmuneCount -= kImmunity;
    widget.SetFill(1);
    widget.SetText("");
  }

  float timer = 0;
};
REGISTER_CLASS(Item_1UP_script);

/// Turns a heavy hit, or any hit at low health, into a dash through whatever dealt it.
class Item_ghostShoes_script final : public Rouge_Item {
  static constexpr int kFreeDashPercent = 15;
  /// Shares of the owner's maximum health.
  static constexpr float kFirstHeavyHit = 0.075f, kLaterHeavyHit = 0.05f;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    user->AddMoveSpeed(1.1f);
    ++player->MaxDashCount;
    Subscribe(Hook::BeforeGetHurt);
  }

  void OnLevelUp() override {
    Rouge_Item::OnLevelUp();
    if (item_cur_level == 2) return user->AddMoveSpeed(0.5f);
    ++player->MaxDashCount;
  }

  void BeforeGetHurt(const DmgInfoPtr& info) override {
    if (user->forbiddenMove() || player->currentDashCount <= 0) return;
    // With 200 maximum health the threshold is 15 at level 1 and 10 later. A hit of at least that
    // much triggers the dash, and so does any hit once health is at or below it.
    const float heavy = (item_cur_level == 1 ? kFirstHeavyHit : kLaterHeavyHit) * user->MaxHp();
    if (info->dmg_dmg < heavy && user->Hp() > heavy) return;
    info->dmg_dmg = 0;
    player->UseDash(Normalized(info->dmg_hitpoint - UserPosition()), !(IsMaxLevel() && CheckBool(kFreeDashPercent)));
  }
};
REGISTER_CLASS(Item_ghostShoes_script);

}  // namespace
