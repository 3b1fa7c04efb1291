// zelto-icon: draws the program's icon. Usage: zelto-icon SIZE OUTPUT.png
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "icon.h"
#include "png_file.h"

int main(int argc, char **argv) {
  // std::atoi gives 0 for text that is not a number, so a wrong argument count or a bad SIZE both
  // end in the usage message.
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: zelto-icon SIZE OUTPUT.png   (SIZE from 16 to 1024)\n");
    return 2;
  }
  try {
    write_rgba_png(argv[2], size, size, paint_icon(installed_fonts(), size));
  } catch (const std::exception &e) {
    std::fprintf(stderr, "zelto-icon: %s\n", e.what());
    // Failures while drawing or writing exit with 1, kept apart from the usage error's 2.
    return 1;
  }
  return 0;
}
