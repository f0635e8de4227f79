#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/math.h"

/// Decodes an atlas page's PNG file on a thread of its own, a band of rows at a time, into premultiplied RGBA. It keeps
/// only a few bands that have not been taken, and waits while they are there, so that a page on its way to the graphics
/// card is not held whole outside it.
class PageDecoder {
 public:
  struct Band {
    int firstRow = 0;
    int rows = 0;
    std::vector<std::uint8_t> pixels;
  };

  /// `ahead`: decodes the whole page without waiting for bands to be taken, for a page that is needed before anything
  /// can take them.
  PageDecoder(std::string path, bool ahead);
  PageDecoder(const PageDecoder&) = delete;
  /// Stops the decoding, which then ends within a band.
  ~PageDecoder();

  /// The page's size once its file's header is read; {0, 0} before that, or for a file that is not a picture. With
  /// `wait`, waits for the header.
  Vec2i Size(bool wait);
  /// The next band, or one with no rows if none is ready yet. With `wait`, waits for one, unless none is left.
  Band Take(bool wait);
  /// Every band has been taken, or the file could not be read to its end.
  bool Done();
  /// The file could not be read, or not to its end.
  bool Failed();

 private:
  void Decode(const std::string& path);
  /// Hands the band over, once there is room for it. False once the decoding is to stop.
  bool Give(Band band);
  void Finish(bool failed);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Band> bands_;
  Vec2i size_{0, 0};
  bool headerRead_ = false;
  bool finished_ = false;
  bool failed_ = false;
  bool stopping_ = false;
  const std::size_t bandsHeld_;
  std::thread thread_;
};
