#pragma once

#include <memory>

/// Plays a run with keys and the pointer, as a person would.
class Bot {
 public:
  enum class Kind {
    /// A middling player: it dodges, collects, uses its skill and consumables, shops and builds towers.
    Player,
    /// Only closes the shop.
    Idle,
    /// Presses and clicks at random.
    Monkey,
  };

  static std::unique_ptr<Bot> Make(Kind kind, int seed);
  virtual ~Bot() = default;

  /// Called before each frame of the run.
  void Play(float frameSeconds);

 protected:
  /// People do not react at every frame.
  static constexpr float kReactionSeconds = 0.13f;

 private:
  virtual void React() = 0;

  float sinceReaction_ = 0;
};
