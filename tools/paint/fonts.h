// The font files the lettering is drawn with, found when the build is configured.
#pragma once

#include <string>

struct font_files {
  std::string bold;            // heavy sans for titles
  std::string bold_oblique;    // its slanted cut, for small words
  std::string condensed_bold;  // narrow heavy sans, for the logo and badge
};

// The fonts this build was configured with.
font_files installed_fonts();
