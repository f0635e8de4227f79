#include "engine/base/object_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/numbers.h"
#include "engine/base/object.h"

namespace {

struct Block {
  unsigned char* bytes;
  std::size_t size;
  unsigned char mark;

  /// What a class of this size may ask for: a line, when the size is a multiple of one.
  std::align_val_t Alignment() const { return size % kCacheLine == 0 ? std::align_val_t{kCacheLine} : kUsualAlignment; }
};

Block Fill(std::size_t size, unsigned char mark) {
  Block block{nullptr, size, mark};
  block.bytes = static_cast<unsigned char*>(TakeObjectMemory(size, block.Alignment()));
  std::memset(block.bytes, mark, size);
  return block;
}

void Give(const Block& block) { GiveObjectMemory(block.bytes, block.size, block.Alignment()); }

bool Intact(const Block& block) {
  for (std::size_t i = 0; i < block.size; ++i) {
    if (block.bytes[i] != block.mark) return false;
  }
  return true;
}

std::uintptr_t Address(const void* memory) { return reinterpret_cast<std::uintptr_t>(memory); }

// Sizes at either side of each step, past the largest that is kept apart, and enough to fill several stretches and more
// than a region: a block that reached into its neighbour, or a stretch or region handed out past its end, overwrites
// another block's marks.
TEST(ObjectMemory, KeepsEveryLiveBlockWholeAndAligned) {
  constexpr int kEach = 240;
  std::vector<Block> blocks;
  unsigned char mark = 1;
  for (const std::size_t size : {1, 15, 16, 17, 63, 64, 65, 200, 256, 1000, 4095, 4096, 4097, 9000}) {
    for (int i = 0; i < kEach; ++i, mark = mark == 255 ? 1 : mark + 1) blocks.push_back(Fill(size, mark));
  }
  for (const Block& block : blocks) {
    EXPECT_EQ(Address(block.bytes) % static_cast<std::size_t>(block.Alignment()), 0u) << block.size;
  }
  // Every other block goes back and is taken again, the free lists in between.
  for (std::size_t i = 0; i < blocks.size(); i += 2) Give(blocks[i]);
  for (std::size_t i = 0; i < blocks.size(); i += 2) {
    blocks[i] = Fill(blocks[i].size, static_cast<unsigned char>(~blocks[i].mark));
  }
  for (const Block& block : blocks) EXPECT_TRUE(Intact(block)) << block.size;
  for (const Block& block : blocks) Give(block);
}

struct alignas(kCacheLine) Lined : Object {
  char payload[3 * kCacheLine] = {};
};

struct Derived : Lined {
  char more[kCacheLine] = {};
};

TEST(ObjectMemory, ObjectsComeFromItOnTheirAlignmentAndGoBackByTheirOwnSize) {
  std::vector<std::unique_ptr<Object>> objects;
  for (int i = 0; i < 40; ++i) {
    objects.push_back(std::make_unique<Lined>());
    objects.push_back(std::make_unique<Derived>());
  }
  for (const auto& object : objects) EXPECT_EQ(Address(object.get()) % kCacheLine, 0u);
  // Deleted through its base, the derived object goes back among those of its own size: the next one of that size
  // takes its place, and one of the base's size does not.
  [[maybe_unused]] const void* const place = objects.back().get();
  objects.pop_back();
  const auto lined = std::make_unique<Lined>();
  const auto derived = std::make_unique<Derived>();
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_NE(lined.get(), place);
  EXPECT_EQ(derived.get(), place);
#endif
}

struct Tally {
  explicit Tally(int& alive) : alive(alive) { ++alive; }
  ~Tally() { --alive; }
  int& alive;
};

TEST(ObjectMemory, SharedObjectsAndListsLiveThereUntilTheLastHolderLetsGo) {
  int alive = 0;
  std::shared_ptr<Tally> first = MakeSharedObject<Tally>(alive);
  [[maybe_unused]] const void* const place = first.get();
  std::weak_ptr<Tally> watcher = first;
  std::shared_ptr<Tally> second = first;
  first.reset();
  EXPECT_EQ(alive, 1);
  second.reset();
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(watcher.expired());
  // The count stays while the watcher does; once it goes, the next of that size takes the same place.
  watcher.reset();
  const std::shared_ptr<Tally> next = MakeSharedObject<Tally>(alive);
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(next.get(), place);
#endif

  // Growing from the smallest sizes to past the largest that is kept apart.
  std::vector<std::uint32_t, ObjectAllocator<std::uint32_t>> list;
  for (std::uint32_t i = 0; i < 3000; ++i) list.push_back(i * 7);
  for (std::uint32_t i = 0; i < 3000; ++i) ASSERT_EQ(list[i], i * 7);
}

}  // namespace
