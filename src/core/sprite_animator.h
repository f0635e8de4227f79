#pragma once

#include <vector>

#include "core/loop/updatable.h"
#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "engine/base/handler.h"

class Image;
class SpriteRenderer;

// clang-format off
enum class SpriteType {
  Run, Idle, Attack, Attack2, Attack3, Skill, Hit, Die, Start, Loop, Hit_2, Hit_3, Die_2, Die_3,
  Skill_1_start, Skill_1_loop, Skill_1_end, Skill_2_start, Skill_2_loop, Skill_2_end,
  Skill_3_start, Skill_3_loop, Skill_3_end, Skill_4_start, Skill_4_loop, Skill_4_end
};
// clang-format on

/// One sequence of frames. At its end `next` (without `loop`) beats `Die`, which beats `loop`; with none of them the
/// last frame stays.
struct SpirtInfo {
  using SpriteType = ::SpriteType;

  void Describe(Fields& fields);

  SpriteType tag = SpriteType::Run;
  SpriteType nexttag = SpriteType::Run;
  SpriteSequence sprites;
  bool loop = false;
  /// Goes on to `nexttag`.
  bool next = false;
  /// Returns the object to the pool.
  bool Die = false;
};

/// Plays tagged sequences on its node's `Image` or `SpriteRenderer`, at ten frames a second of stepped time.
///
/// It starts with what a step and a turn read, so that the update loop can fetch them ahead with its own line.
class alignas(kCacheLine) Spirate_player final : public Component, public IUpdate {
 public:
  /// Swings the colour between `startColor` and `endColor`.
  bool LerpColor = false;
  /// Spins at `rotateSpd`.
  bool RotateSelf = false;
  /// Whether frames advance.
  bool play = true;

 private:
  bool flip = false;
  float frameTimer = 0;

 public:
  float spdMult = 1;

  std::span<const std::byte> StepFields() const { return FieldsFrom(LerpColor, spdMult); }

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate(float deltaTime) override;

  SpriteType currentTag() const { return curtag; }
  /// Starts the sequence, or starts it again. The picture stays until the next frame, which is frame 1; only `Die`
  /// shows its frame 0. A missing sequence is an error, and the current one stays.
  void ChangeTag(SpriteType tag);
  bool Has(SpriteType tag) const { return Find(tag) != nullptr; }

  /// -1 while disabled. It counts on past the end of a sequence that has nothing to follow it.
  int currentframe() const { return curFrame; }
  /// Runs what waits on that frame, if it is not the current one.
  void SetCurrentFrame(int frame);
  /// Runs `action` once, when any sequence next enters `frame`. The frame is held to the current sequence's, so change
  /// the tag first.
  void AddFrameEvent(int frame, Handler<> action);

  bool Flip() const { return flip; }
  void SetFlip(bool value);

  /// `index` is held to the sequence; null when there is no such sequence.
  const Sprite* GetSprite(SpriteType spriteType, int index) const;

  /// Shows the object there, from frame 0.
  void Play(Vec2 position, float scale);
  /// Joins the update loop, as enabling does, if it has not yet.
  void Active();
  /// Shows the object there from `startTag`. With a `delay` above 0 it switches to `Die` after so many milliseconds.
  void Active(Vec2 pos, float scale, int delay = 0);
  /// Returns the object to the pool.
  void Die();

  std::vector<SpirtInfo> sprits;
  SpriteType startTag = SpriteType::Run;
  /// `LerpTime` seconds each way. An `Image` settles on `endColor`.
  Color startColor;
  Color endColor;
  float LerpTime = 1;
  /// Degrees a second, counter-clockwise.
  int rotateSpd = 0;

  float SpeedMult() const { return spdMult; }
  void SpeedMult(float value) { spdMult = value; }
  /// Runs once, at the next disabling.
  Handler<> OnDistoryAction;

 private:
  struct WaitingAction {
    int frame = 0;
    Handler<> action;
  };

  const SpirtInfo* Find(SpriteType tag) const;
  void NextFrame();
  /// False if an action that waited there changed the sequence or disabled the object, which then stands.
  bool EnterFrame(int frame);
  void RunFrameEvents(int frame);
  void Show(int frame);
  Color* Tint() const;
  void BlendColor(float deltaTime);
  void Spin(float deltaTime);
  void SwitchToDie();

  SpriteRenderer* renderer_ = nullptr;
  Image* image_ = nullptr;
  std::vector<WaitingAction> FrameEvent;
  SpriteType curtag = SpriteType::Run;
  int curFrame = -1;
  /// Counts the changes of frame, which tells whether a frame's action has taken over.
  unsigned frameChanges_ = 0;
  int pendingDeaths_ = 0;
  float colorTimer = 0;
  float rotatAngle = 0;
  bool colorReturn = false;
  bool registered_ = false;
};
