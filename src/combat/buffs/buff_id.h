#pragma once

#include <cstdint>

/// Each is named for its class. `Buff_Puzzle` has none, so applying it does nothing.
enum class BuffId : std::uint8_t {
  Buff_Burning,
  Buff_Potion,
  Buff_Electric,
  Buff_Frozen,
  Buff_Slower,
  Buff_Fear,
  Buff_partyTime,
  Buff_Grativation,
  Buff_Puzzle,
};

inline constexpr int kBuffIdCount = 9;

class BuffSet {
 public:
  bool Contains(BuffId id) const { return bits_ & Bit(id); }
  bool Empty() const { return bits_ == 0; }
  void Add(BuffId id) { bits_ |= Bit(id); }
  void Remove(BuffId id) { bits_ &= ~Bit(id); }

 private:
  static constexpr unsigned Bit(BuffId id) { return 1u << static_cast<int>(id); }

  std::uint16_t bits_ = 0;
};
