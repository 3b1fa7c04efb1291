// page_layout.h: a page is 64000 bytes, 200 rows of 320 palette indices; pixel (x, y) at y * 320 + x.
#pragma once

namespace zelto {

constexpr int page_width = 320;
constexpr int page_height = 200;
constexpr int page_size = page_width * page_height;

}  // namespace zelto
