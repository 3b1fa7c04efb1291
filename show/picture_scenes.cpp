// picture_scenes.cpp: the two still pictures that open the show, each with its palette.
#include "display/page.h"
#include "display/palette.h"
#include "display/retrace.h"
#include "show/chunks.h"
#include "show/music_sync.h"
#include "show/scene_progress.h"
#include "show/scenes.h"

namespace zelto {

// A palette chunk and a picture chunk: the colours go in at a retrace, then the picture is shown.
static void show_picture_from_data_file(const show_pages& pages) {
  read_palette_chunk();
  read_chunk(pages.back_buffer, picture_chunk_size);
  wait_retrace();
  load_colours(0, palette_entries, 0);
  copy_page(pages.back_buffer, screen);
}

void play_first_picture(const show_pages& pages) {
  begin_scene(1);
  show_picture_from_data_file(pages);
  wait_for_music(1, 32);
}

void play_second_picture(const show_pages& pages) {
  begin_scene(2);
  show_picture_from_data_file(pages);
  wait_for_music(4, 0);
  // The Gouraud scene's colours, seen first on the second picture.
  wait_retrace();
  read_palette_chunk();
  load_colours(0, palette_entries, 0);
}

}  // namespace zelto
