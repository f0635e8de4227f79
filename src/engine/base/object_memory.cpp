#include "engine/base/object_memory.h"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>

#include "engine/base/numbers.h"

namespace {

/// Sizes go up in these steps, as in the general heap, so that objects lie across lines as they did there and what
/// each class fetches ahead still covers what it reads.
constexpr std::size_t kGrain = 16;
/// Larger objects are few, and come from the general heap.
constexpr std::size_t kLargest = 4096;
constexpr std::size_t kSizes = kLargest / kGrain;
/// One size takes room for this many at a time, and at least a small page, so that a size with a few objects wastes
/// little.
constexpr std::size_t kPerStretch = 16;
constexpr std::size_t kSmallPage = 4096;
/// The size and alignment of a large page on the machines the game runs on; where large pages are off, the advice
/// does nothing.
constexpr std::size_t kRegion = 2 * 1024 * 1024;

struct FreeObject {
  FreeObject* next;
};

/// Objects of one size: those given back, taken again last first, and the rest of the stretch being handed out.
struct Shelf {
  FreeObject* free = nullptr;
  char* next = nullptr;
  char* end = nullptr;
};

class ObjectMemory {
 public:
  void* Take(std::size_t bytes) {
    if (bytes > kLargest) return ::operator new (bytes, std::align_val_t{kCacheLine});
    const std::lock_guard lock(mutex_);
    Shelf& shelf = shelves_[SizeOf(bytes)];
    if (FreeObject* object = shelf.free) {
      shelf.free = object->next;
      return object;
    }
    const std::size_t size = (SizeOf(bytes) + 1) * kGrain;
    if (static_cast<std::size_t>(shelf.end - shelf.next) < size) {
      const std::size_t stretch = (kPerStretch * size + kSmallPage - 1) / kSmallPage * kSmallPage;
      shelf.next = Stretch(stretch);
      shelf.end = shelf.next + stretch;
    }
    return std::exchange(shelf.next, shelf.next + size);
  }

  void Give(void* memory, std::size_t bytes) {
    if (!memory) return;
    if (bytes > kLargest) return ::operator delete (memory, std::align_val_t{kCacheLine});
    const std::lock_guard lock(mutex_);
    Shelf& shelf = shelves_[SizeOf(bytes)];
    shelf.free = new (memory) FreeObject{shelf.free};
  }

 private:
  static std::size_t SizeOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }

  /// A multiple of a small page, and so of a cache line: objects whose size is a multiple of one lie on lines.
  char* Stretch(std::size_t bytes) {
    if (static_cast<std::size_t>(regionEnd_ - regionNext_) < bytes) {
      // The first region stays on small pages, which are backed only as they are touched: the menus' few objects
      // would otherwise take a whole large page.
      regionNext_ = NewRegion(regions_++ > 0);
      regionEnd_ = regionNext_ + kRegion;
    }
    return std::exchange(regionNext_, regionNext_ + bytes);
  }

  /// Aligned to its size, which a large page needs, by mapping twice as much and cutting off both ends.
  static char* NewRegion(bool large) {
    void* mapped = mmap(nullptr, 2 * kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    char* const start = static_cast<char*>(mapped);
    const std::uintptr_t skip = (kRegion - reinterpret_cast<std::uintptr_t>(start) % kRegion) % kRegion;
    char* const region = start + skip;
    if (skip) munmap(start, skip);
    munmap(region + kRegion, kRegion - skip);
    if (large) madvise(region, kRegion, MADV_HUGEPAGE);
    return region;
  }

  std::mutex mutex_;
  std::array<Shelf, kSizes> shelves_{};
  char* regionNext_ = nullptr;
  char* regionEnd_ = nullptr;
  int regions_ = 0;
};

/// Never destroyed: objects may be given back while the program ends.
[[maybe_unused]] ObjectMemory& Memory() {
  static ObjectMemory* const memory = new ObjectMemory;
  return *memory;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer catches a read of an object that has gone only in memory that it hands out itself.
void* TakeObjectMemory(std::size_t bytes, std::align_val_t alignment) {
  return alignment > kUsualAlignment ? ::operator new(bytes, alignment) : ::operator new(bytes);
}

void GiveObjectMemory(void* memory, std::size_t bytes, std::align_val_t alignment) {
  alignment > kUsualAlignment ? ::operator delete(memory, bytes, alignment) : ::operator delete(memory, bytes);
}
#else
// A size that is a multiple of a line lies on lines here; more than that comes from the general heap.
void* TakeObjectMemory(std::size_t bytes, std::align_val_t alignment) {
  if (static_cast<std::size_t>(alignment) > kCacheLine) return ::operator new(bytes, alignment);
  return Memory().Take(bytes);
}

void GiveObjectMemory(void* memory, std::size_t bytes, std::align_val_t alignment) {
  if (static_cast<std::size_t>(alignment) > kCacheLine) return ::operator delete(memory, alignment);
  Memory().Give(memory, bytes);
}
#endif
