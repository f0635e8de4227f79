/*
 * Runs a second figure that moves against the movement input at half the player's speed and pulses
 * on a timer. When `timer` runs out, `Bomb` sets `ending`, which stops the updates, and hands over
 * to timed steps: the blink calls `OnEndSkill`, which hides the figure, explodes and, after a
 * short rest, finishes the skill.
 */
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "player/skills/skill_script.h"

namespace {

const PoolKey kBurst("Partical/Explosion/Shadow_In");
constexpr Color kShadowColor = Color::Hex(0x383838);
constexpr Color kAlarmColor{1, 0, 0, 1};

/// A dark double walks the opposite way of the player and pulls enemies in, until it blinks red and explodes.
class Skill_shadowBomb final : public Player_Skill {
  static constexpr float kPulseSeconds = 1;
  static constexpr float kBlinkSeconds = 0.5f;
  static constexpr int kRestMs = 200;
  static constexpr float kBurstRadius = 3;
  static constexpr float kBurstSeconds = 0.4f;

  void OnInit() override {
    shadow = Instantiate(NeedTemplate(GameMgr::Instance().prefabPath));
    shadow->SetActive(false);
    spirate_Player = shadow->Get<Spirate_player>();
    render = shadow->Get<SpriteRenderer>();
    render->color = kShadowColor;
    user->AddAttackRange(0.5f);
  }

  void OnUseSkill() override {
    timer = SkillDuration;
    ending = false;
    speed = user->MoveSpeed() / 2;
    spirate_Player->Active(user->Position(), user->SpriteScale());
    spirate_Player->ChangeTag(SpriteType::Run);
    SkillMgr->ShowBar(1);
  }

  void OnUpdateSkill(float deltaTime) override {
    // The skill is not finished until the blink and the rest are over, so without this `Bomb`
    // would start again on further updates.
    if (ending) return;
    untilPulse_ -= deltaTime;
    if (untilPulse_ <= 0) {
      untilPulse_ = kPulseSeconds;
      // The negative knockback pulls enemies toward the double; the last burst uses a positive one
      // and pushes them off.
      Burst(30, -2, 0.5f * levelUp() + 3);
    }
    timer -= deltaTime;
    const float left = Share(timer, SkillDuration);
    SkillMgr->ShowBar(left);
    // `left` goes from 1 to 0, so the fill starts at the charging colour and ends at the using
    // colour.
    Fill()->color = Lerp(skillScobj->Skill_using_color, skillScobj->Skill_charging_start_color, left);
    if (timer <= 0) Bomb();
    Walk(deltaTime);
  }

  /// Through obstacles, but never off the map.
  void Walk(float deltaTime) const {
    const Vec2 input = InputMgr::Instance()->MoveDir();
    const Vec2 next = shadow->Position() - input * speed * deltaTime;
    // A step that would leave the map is dropped whole, without sliding along the edge.
    if (!StaticFunc::IsInMap(next)) return;
    spirate_Player->SetFlip(input.x < 0);
    shadow->SetPosition(next);
  }

  void Bomb() {
    ending = true;
    spirate_Player->ChangeTag(SpriteType::Idle);
    SweepBar(0, 1, kAlarmColor, kBlinkSeconds);
    const Sequence blink(this);
    // Four tints of 0.125 seconds last as long as the bar's sweep of 0.5 seconds.
    for (Color tint : {kAlarmColor, kShadowColor, kAlarmColor, kShadowColor}) {
      blink.Append(TweenColor(render, tint, kBlinkSeconds / 4));
    }
    blink.Call({this, &Skill_shadowBomb::OnEndSkill});
  }

  void OnEndSkill() override {
    shadow->SetActive(false);
    // Holds back the first pulse of the next use: 0.3 seconds left become 0.8.
    untilPulse_ += kPulseSeconds / 2;
    Burst(75, 3, 0.75f * levelUp() + 4);
    SweepBar(1, 0, skillScobj->Skill_charging_start_color, kRestMs / 1000.f);
    // `Finish` waits for the 0.2 seconds in which the bar empties.
    After(kRestMs, {this, [this] { Finish(); }});
  }

  void Burst(int damage, float knockback, float reach) const {
    const float radius = GetRange(reach);
    HitCircle(shadow->Position(), radius, NewHit(GetDmg(damage), GetKnock(knockback), DamageType::Special),
              kMostTargets);
    // Scales the effect to the reach of the hit: a radius of 4.5 gives a scale of 1.5.
    Rouge_Item::PlayEffect(kBurst, shadow->Position(), kBurstSeconds, radius / kBurstRadius);
  }

  void SweepBar(float from, float to, Color color, float seconds) {
    TweenValue(this, from, to, seconds, [this](float share) { SkillMgr->ShowBar(share); });
    TweenColor(Fill(), color, seconds);
  }

  Image* Fill() const { return SkillMgr->_skillBar_fill_back; }

  Node* shadow = nullptr;
  SpriteRenderer* render = nullptr;
  Spirate_player* spirate_Player = nullptr;
  /// Carries over from one use to the next.
  float untilPulse_ = kPulseSeconds / 2;
  // Of this use.
  float speed = 0;
  /// Seconds until it blinks.
  float timer = 0;
  bool ending = false;
};
REGISTER_CLASS(Skill_shadowBomb);

}  // namespace
