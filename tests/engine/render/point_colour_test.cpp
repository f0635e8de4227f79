#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/render/draw_list.h"

namespace {

/// A share of full strength in a byte: to the nearest, held to 0..255, and nothing for what is not a number.
std::uint8_t Byte(float share) {
  const float scaled = share * 255 + 0.5f;
  return static_cast<std::uint8_t>(scaled > 0 ? std::min(scaled, 255.f) : 0);
}

TEST(PointColour, IsPremultipliedAndRoundedToTheNearestByteInEveryChannel) {
  // Each byte's value, the halfway points between bytes and a float's step to either side of them, and shares out of
  // range, in every channel, under alphas in range and out of it.
  std::vector<float> shares{-0.3f, -0.f, 1.f, 1.2f, 1e9f, std::numeric_limits<float>::quiet_NaN()};
  for (int byte = 0; byte < 256; ++byte) {
    const float halfway = (byte + 0.5f) / 255;
    for (const float share : {byte / 255.f, halfway, std::nextafter(halfway, 0.f), std::nextafter(halfway, 1.f)}) {
      shares.push_back(share);
    }
  }
  const Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const float alpha : {1.f, 0.5f, 0.2f, 1.5f, -0.25f}) {
    for (const Blend blend : {Blend::Normal, Blend::Additive}) {
      DrawList list;
      for (std::size_t i = 0; i < shares.size(); ++i) {
        // The channels turn through the shares, so that each meets each of the others.
        const Color colour{shares[i], shares[(i + 1) % shares.size()], shares[(i + 2) % shares.size()], alpha};
        list.AddQuad(0, corners, corners, colour, blend);
      }
      const float held = std::clamp(alpha, 0.f, 1.f);
      for (std::size_t i = 0; i < shares.size(); ++i) {
        const DrawList::Point& point = list.Points()[4 * i];
        const int want[] = {Byte(shares[i] * held), Byte(shares[(i + 1) % shares.size()] * held),
                            Byte(shares[(i + 2) % shares.size()] * held), blend == Blend::Additive ? 0 : Byte(held)};
        const int got[] = {point.r, point.g, point.b, point.a};
        EXPECT_TRUE(std::ranges::equal(got, want))
            << "shares " << shares[i] << ", " << shares[(i + 1) % shares.size()] << ", "
            << shares[(i + 2) % shares.size()] << " at alpha " << alpha << (blend == Blend::Additive ? " adding" : "");
      }
    }
  }
}

}  // namespace
