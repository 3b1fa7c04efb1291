// standard_streams.cpp: a program started with standard output closed (`>&-`) would otherwise hand
// descriptor 1 to the next file it opens, and print its sign-off into it.
#include "programs/command_line/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

namespace zelto {

void open_closed_standard_streams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0) continue;
    // open() gives the lowest free descriptor: this one, as those below it are open.
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) close(opened);
  }
}

}  // namespace zelto
