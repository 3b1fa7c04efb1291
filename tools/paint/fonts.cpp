// Font paths handed over by the build.
#include "fonts.h"

font_files installed_fonts() { return {ZELTO_FONT_BOLD, ZELTO_FONT_BOLD_OBLIQUE, ZELTO_FONT_CONDENSED_BOLD}; }
