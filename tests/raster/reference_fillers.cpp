// reference_fillers.cpp: the plain fillers, one row and one pixel at a time.
#include "reference_fillers.h"

#include <algorithm>
#include <utility>

namespace zelto {

namespace {

// The two ends recorded on one row, with the low bytes of their attached values.
struct row_ends {
  // These sentinels lie beyond any column, so the first point walked onto a row sets both ends.
  int32_t left_x = 4000;
  int32_t right_x = -1;
  std::array<uint8_t, 2> left{};
  std::array<uint8_t, 2> right{};
};

using row_table = std::array<row_ends, 200>;

// Only the flat reference clamps to columns 0..319; the others keep x and let put count the pixels
// beside the page.
int32_t clamp_x(int32_t x, bool clamp) { return clamp ? std::clamp(x, 0, 319) : x; }

std::array<uint8_t, 2> low_bytes(const std::array<int64_t, 2>& a) {
  return {static_cast<uint8_t>(a[0] & 255), static_cast<uint8_t>(a[1] & 255)};
}

// A horizontal edge overwrites its row's ends outright instead of widening them, so it replaces
// whatever earlier edges recorded on that row. A row outside 0..199 is skipped.
void walk(row_table& table, ref_vertex s, ref_vertex e, int bits, bool clamp) {
  if (s.y == e.y) {
    if (s.y < 0 || s.y > 199) return;
    row_ends& row = table[s.y];
    const ref_vertex& l = e.x > s.x ? s : e;
    const ref_vertex& r = e.x > s.x ? e : s;
    row.left_x = clamp_x(l.x, clamp);
    row.right_x = clamp_x(r.x, clamp);
    row.left = low_bytes({l.a[0], l.a[1]});
    row.right = low_bytes({r.a[0], r.a[1]});
    return;
  }
  // Edges are always walked top to bottom, so an edge and its reverse record the same rows.
  if (s.y > e.y) std::swap(s, e);
  const int64_t dy = e.y - s.y;
  const int64_t one = int64_t{1} << bits;
  int64_t x = s.x * one;
  // The division truncates toward zero and >> then floors. For example, 10*256/3 = 853 reaches
  // 2559 on row 3, which is column 9, and the step -853 from 2560 gives 10, 6, 3, 0.
  const int64_t x_step = (e.x - s.x) * one / dy;
  std::array<int64_t, 2> a = {s.a[0] * one, s.a[1] * one};
  const std::array<int64_t, 2> a_step = {(e.a[0] - s.a[0]) * one / dy, (e.a[1] - s.a[1]) * one / dy};
  for (int32_t y = s.y; y <= e.y; ++y) {
    if (y >= 0 && y <= 199) {
      row_ends& row = table[y];
      const auto px = clamp_x(static_cast<int32_t>(x >> bits), clamp);
      const auto values = low_bytes({a[0] >> bits, a[1] >> bits});
      // Because the comparisons are strict, a later edge landing on the same x leaves the first
      // edge's values in place.
      if (px > row.right_x) {
        row.right_x = px;
        row.right = values;
      }
      if (px < row.left_x) {
        row.left_x = px;
        row.left = values;
      }
    }
    x += x_step;
    a[0] += a_step[0];
    a[1] += a_step[1];
  }
}

// Walks the three edges in the fillers' order and gives the rows first..last of the triangle on the page.
std::pair<int32_t, int32_t> walk_triangle(row_table& table, const ref_triangle& t, int bits, bool clamp) {
  walk(table, t[0], t[1], bits, clamp);
  walk(table, t[1], t[2], bits, clamp);
  walk(table, t[2], t[0], bits, clamp);
  const int32_t ymin = std::min({t[0].y, t[1].y, t[2].y});
  const int32_t ymax = std::max({t[0].y, t[1].y, t[2].y});
  // A triangle wholly above gives last < 0, and one wholly below gives first > 199, so no row is
  // filled.
  return {std::max(ymin, 0), std::min(ymax, 199)};
}

// Writes a pixel on the page, or counts it when it lies beside the page.
void put(uint8_t* page, int32_t x, int32_t y, uint8_t value, int64_t& off_page) {
  if (x < 0 || x > 319) {
    ++off_page;
    return;
  }
  page[y * 320 + x] = value;
}

}  // namespace

// Clamping puts every x on the page, so this always returns 0.
int64_t reference_flat(const ref_triangle& t, uint8_t colour, uint8_t* page) {
  row_table table;
  const auto [first, last] = walk_triangle(table, t, 8, true);
  int64_t off_page = 0;
  for (int32_t y = first; y <= last; ++y) {
    for (int32_t x = table[y].left_x; x <= table[y].right_x; ++x) put(page, x, y, colour, off_page);
  }
  return off_page;
}

int64_t reference_gouraud(const ref_triangle& t, uint8_t* page) {
  row_table table;
  const auto [first, last] = walk_triangle(table, t, 8, false);
  int64_t off_page = 0;
  // A triangle covering one page row, or none, draws nothing here.
  if (last <= first) return 0;
  for (int32_t y = first; y <= last; ++y) {
    const row_ends& row = table[y];
    const int32_t n = row.right_x - row.left_x + 1;
    if (n <= 0) continue;
    // The colour difference plus one is taken as a signed byte. From 32 to 40 over 10 pixels this
    // gives 9*256/10 = 230. From 0 to 200 it gives 201, which wraps to -55, for a step of -1408.
    const auto d = static_cast<int8_t>(static_cast<uint8_t>(row.right[0] - row.left[0] + 1));
    const auto step = static_cast<int16_t>(d * 256 / n);
    // The colour is kept as 8.8 fixed point in 16 bits and wraps on overflow.
    auto colour = static_cast<uint16_t>(row.left[0] * 256);
    for (int32_t k = 0; k < n; ++k) {
      put(page, row.left_x + k, y, static_cast<uint8_t>(colour >> 8), off_page);
      colour = static_cast<uint16_t>(colour + step);
    }
  }
  return off_page;
}

int64_t reference_textured(const ref_triangle& t, const uint8_t* texture, uint8_t* page) {
  row_table table;
  const auto [first, last] = walk_triangle(table, t, 16, false);
  int64_t off_page = 0;
  // Unlike the flat and Gouraud references, this loop leaves out the last row of the range.
  for (int32_t y = first; y < last; ++y) {
    const row_ends& row = table[y];
    const int32_t n = row.right_x - row.left_x + 1;
    if (n <= 0) continue;
    const auto du = static_cast<uint16_t>((row.right[0] - row.left[0] + 1) * 256 / n);
    const auto dv = static_cast<uint16_t>((row.right[1] - row.left[1] + 1) * 256 / n);
    const uint32_t step = uint32_t{dv} * 65536 + du;
    // p holds v as 8.8 in its top 16 bits and u as 8.8 in its low 16 bits; the texel is row v,
    // column u of a texture 256 wide.
    uint32_t p = uint32_t{row.left[1]} * 16777216 + uint32_t{row.left[0]} * 256;
    for (int32_t k = 0; k < n; ++k) {
      put(page, row.left_x + k, y, texture[p / 16777216 * 256 + p / 256 % 256], off_page);
      p += step;
    }
  }
  return off_page;
}

}  // namespace zelto
