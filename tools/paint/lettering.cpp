// FreeType glyph rendering with kerning, placed on one baseline.
#include "lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// One rendered glyph: its coverage and where its top left lands relative to the pen's start on the baseline.
struct glyph_mask {
  mask_grid coverage;
  int left;
  int top;
};

// Deleters let unique_ptr free the library and face on every path, including when check throws.
struct library_closer {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct face_closer {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

void check(FT_Error error, const std::string &what) {
  if (error) throw std::runtime_error("FreeType cannot " + what);
}

mask_grid coverage_of(const FT_Bitmap &bitmap) {
  mask_grid m(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) m.at(x, y) = bitmap.buffer[y * bitmap.pitch + x] / 255.0f;
  return m;
}

}  // namespace

mask_grid render_text(const std::string &font_file, const std::string &text, int pixel_height, float x_scale,
                      int tracking, int margin) {
  FT_Library raw_library = nullptr;
  check(FT_Init_FreeType(&raw_library), "start");
  const std::unique_ptr<FT_LibraryRec_, library_closer> library(raw_library);
  FT_Face raw_face = nullptr;
  check(FT_New_Face(raw_library, font_file.c_str(), 0, &raw_face), "open " + font_file);
  // Declared after `library`, so it is destroyed first and the face is closed before its library.
  const std::unique_ptr<FT_FaceRec_, face_closer> face(raw_face);
  check(FT_Set_Pixel_Sizes(raw_face, 0, static_cast<FT_UInt>(pixel_height)), "size " + font_file);
  // 16.16 fixed point: x_scale 1.5 becomes 98304, and 0x10000 keeps the vertical scale at 1.
  FT_Matrix stretch{static_cast<FT_Fixed>(std::lround(x_scale * 65536.0f)), 0, 0, 0x10000};
  FT_Set_Transform(raw_face, &stretch, nullptr);

  std::vector<glyph_mask> glyphs;
  long pen = 0;  // 26.6 fixed point
  FT_UInt previous = 0;
  // Each byte is looked up as one character code; unsigned char keeps bytes above 127 from turning
  // negative.
  for (unsigned char ch : text) {
    const FT_UInt index = FT_Get_Char_Index(raw_face, ch);
    // Index 0 is FreeType's missing glyph, so kerning is only asked for between two glyphs the
    // font has.
    if (previous && index) {
      FT_Vector kern{};
      FT_Get_Kerning(raw_face, previous, index, FT_KERNING_DEFAULT, &kern);
      // The kerning is scaled by x_scale to match the stretched glyphs.
      pen += std::lround(static_cast<float>(kern.x) * x_scale);
    }
    check(FT_Load_Glyph(raw_face, index, FT_LOAD_RENDER), "render a glyph");
    const FT_GlyphSlot slot = raw_face->glyph;
    // (pen + 32) >> 6 rounds 26.6 to the nearest pixel, so a pen of 100 (1.5625 px) lands on pixel
    // 2; top is negated so rows above the baseline are negative.
    glyphs.push_back({coverage_of(slot->bitmap), static_cast<int>((pen + 32) >> 6) + slot->bitmap_left,
                      -slot->bitmap_top});
    // Tracking is in whole pixels, hence the factor 64 to bring it into 26.6.
    pen += slot->advance.x + tracking * 64;
    previous = index;
  }

  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (const glyph_mask &g : glyphs) {
    // Glyphs without ink, such as spaces, still moved the pen but take no part in the bounds.
    if (g.coverage.width == 0) continue;
    x0 = std::min(x0, g.left);
    y0 = std::min(y0, g.top);
    x1 = std::max(x1, g.left + g.coverage.width);
    y1 = std::max(y1, g.top + g.coverage.height);
  }
  // No ink at all: an empty mask made only of margin.
  if (x0 > x1) return mask_grid(2 * margin, 2 * margin);
  mask_grid out(x1 - x0 + 2 * margin, y1 - y0 + 2 * margin);
  for (const glyph_mask &g : glyphs)
    for (int y = 0; y < g.coverage.height; ++y)
      for (int x = 0; x < g.coverage.width; ++x) {
        float &dst = out.at(g.left - x0 + margin + x, g.top - y0 + margin + y);
        // Overlapping glyphs add their coverage, capped at 1.
        dst = std::min(1.0f, dst + g.coverage.at(x, y));
      }
  return out;
}

mask_grid render_text_to_box(const std::string &font_file, const std::string &text, int width, int height,
                             int tracking) {
  constexpr int trial_size = 100;
  const mask_grid trial = render_text(font_file, text, trial_size, 1.0f, tracking);
  // The size scales with the trial ink height, using integer division: ink 72 rows tall at size
  // 100 with 50 wanted gives size 69.
  const int size = trial_size * height / trial.height;
  const mask_grid upright = render_text(font_file, text, size, 1.0f, tracking);
  // Measured on an upright render at the final size, so the stretch maps its real width to
  // `width`.
  const float stretch = static_cast<float>(width) / static_cast<float>(upright.width);
  return render_text(font_file, text, size, stretch, tracking);
}
