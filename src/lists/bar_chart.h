#pragma once
// What the bar charts of the bulletins share: the blocks of code page 437 they are drawn with
// and the length of a bar.

#include <cstdint>

namespace zentary {

namespace block {
inline constexpr char kFull = '\xDB';        // █
inline constexpr char kLowerHalf = '\xDC';   // ▄
inline constexpr char kLeftHalf = '\xDD';    // ▌
inline constexpr char kAxis = '\xB3';        // │
inline constexpr char kAxisTick = '\xB4';    // ┤
inline constexpr char kAxisCorner = '\xC0';  // └
inline constexpr char kAxisLine = '\xC4';    // ─
}  // namespace block

// The length in half blocks of the bar of `count` on a scale whose top, `top`, is `halves`
// half blocks long: rounded to the nearest half, and at least one half for a count above 0,
// so that no call goes unseen; 0 for a count of 0 or a scale of 0.
int BarHalves(std::uint64_t count, std::uint64_t top, int halves);

}  // namespace zentary
