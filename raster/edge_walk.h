// edge_walk.h: what the three triangle fillers share: the rows a triangle covers on the page, and the walk of
// one edge from its top to its bottom row with x and the values attached to its ends carried in fixed point.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "raster/page_layout.h"

namespace zelto {

// Edge table entries of a row that no edge has reached: a first point with 0 <= x < 4000 sets both ends.
constexpr int16_t empty_left_x = 4000;
constexpr int16_t empty_right_x = -1;

// True for the rows 0..199 of a page.
constexpr bool is_page_row(int32_t y) { return y >= 0 && y < page_height; }

// The rows first..last of a triangle that lie on the page; first > last when none does.
struct row_range {
  int32_t first;
  int32_t last;
};

constexpr row_range triangle_rows(int16_t y1, int16_t y2, int16_t y3) {
  return {std::max<int32_t>(std::min({y1, y2, y3}), 0),
          std::min<int32_t>(std::max({y1, y2, y3}), page_height - 1)};
}

// The rows of an edge from y_top down to y_bottom that lie on the page (none when first > last), and how many
// rows above the page the walk passes before the first.
struct edge_row_range {
  int32_t first;
  int32_t last;
  int32_t skipped;
};

constexpr edge_row_range edge_rows(int32_t y_top, int32_t y_bottom) {
  const int32_t first = std::max(y_top, 0);
  return {first, std::min(y_bottom, page_height - 1), first - y_top};
}

// One end of an edge: its screen position and the N values attached to it (a colour, or u and v).
template <std::size_t N>
struct edge_end {
  int16_t x;
  int16_t y;
  std::array<int32_t, N> values;
};

// A value carried down an edge in fixed point: its accumulator and its step per row.
struct fixed_ramp {
  int64_t acc;
  int64_t step;
};

// The ramp from `top` to `bottom` over dy rows with `bits` fraction bits, already moved past `skipped` rows
// exactly as that many single steps would move it. 64 bits because a difference of two 16-bit values times
// 2^16 needs 33; wherever 32 bits suffice the result is the same, and the far quicker 32-bit division serves.
constexpr fixed_ramp edge_ramp(int32_t top, int32_t bottom, int32_t dy, int bits, int32_t skipped) {
  const int64_t one = int64_t{1} << bits;
  const int64_t rise = (int64_t{bottom} - top) * one;
  const auto rise32 = static_cast<int32_t>(rise);
  const int64_t step = rise == rise32 ? rise32 / dy : rise / dy;  // truncates toward zero
  return {int64_t{top} * one + step * skipped, step};
}

// Walks the non-horizontal edge s -> e from its upper to its lower end and calls record(y, x, values) on each
// of its rows that lies on the page, x and the values being the floors of their accumulators (arithmetic
// shift). The rows above the page move the accumulators as if walked; those below it are left out, as they
// record nothing.
template <int Bits, std::size_t N, typename Record>
void walk_edge(const edge_end<N>& s, const edge_end<N>& e, Record record) {
  const edge_end<N>& top = s.y < e.y ? s : e;
  const edge_end<N>& bottom = s.y < e.y ? e : s;
  const int32_t dy = int32_t{bottom.y} - top.y;
  const edge_row_range rows = edge_rows(top.y, bottom.y);
  fixed_ramp x = edge_ramp(top.x, bottom.x, dy, Bits, rows.skipped);
  std::array<fixed_ramp, N> ramps;
  for (std::size_t i = 0; i < N; ++i)
    ramps[i] = edge_ramp(top.values[i], bottom.values[i], dy, Bits, rows.skipped);
  for (int32_t y = rows.first; y <= rows.last; ++y) {
    std::array<int32_t, N> values;
    for (std::size_t i = 0; i < N; ++i) {
      values[i] = static_cast<int32_t>(ramps[i].acc >> Bits);
      ramps[i].acc += ramps[i].step;
    }
    record(y, static_cast<int32_t>(x.acc >> Bits), values);
    x.acc += x.step;
  }
}

}  // namespace zelto
