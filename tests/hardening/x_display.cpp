// x_display.cpp: Xvfb picks its display number and tells it on a pipe (-displayfd). Windows are
// found by the _NET_WM_PID property that SDL sets; closing is the WM_DELETE_WINDOW message, keys are
// sent to the window as key events, and the pointer shown is read with the XFixes extension.
#include "tests/hardening/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

// The header keeps the connection as a void pointer with no Xlib type; this casts it back to the
// Display that XOpenDisplay returned.
Display* as_display(void* connection) { return static_cast<Display*>(connection); }

// A window may be destroyed between the listing and the look at it: such errors are expected,
// and Xlib's own handler would end the test.
int ignore_error(Display*, XErrorEvent*) { return 0; }

// The top-level windows whose _NET_WM_PID is pid.
std::vector<Window> windows_with_pid(Display* display, pid_t pid) {
  std::vector<Window> found;
  // With only_if_exists False the atom is created if no client has interned it yet, so the lookup
  // never fails for want of the name.
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  // Only the root's direct children are listed: with Xvfb alone and no window manager started
  // here, a client's top-level windows sit there.
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return found;
  for (unsigned i = 0; i < count; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    // Asks for one 32-bit CARDINAL from offset 0; Xlib hands format-32 data back as longs, so the
    // value is read as an unsigned long.
    if (XGetWindowProperty(display, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                           &after, &value) == Success &&
        value != nullptr) {
      if (items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid)
        found.push_back(children[i]);
      XFree(value);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

x_display::x_display() {
  int pipe_ends[2];
  // On failure server_ stays -1 and name_ stays empty, which callers take as a display that did
  // not start.
  if (pipe(pipe_ends) != 0) return;
  server_ = fork();
  if (server_ == 0) {
    close(pipe_ends[0]);
    // Its own session keeps the server apart from signals sent to the test's process group.
    setsid();
    // Should the test end without its destructors (a crash), the server goes with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    // pipe() leaves close-on-exec off, so this descriptor number stays open in Xvfb, which writes
    // the display number to it.
    const std::string fd = std::to_string(pipe_ends[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    // Reached only when execlp fails; the parent then reads end-of-file and gets no number.
    _exit(127);
  }
  // Closing the parent's write end lets the read below see end-of-file if the server dies without
  // writing; otherwise it would block for ever.
  close(pipe_ends[1]);
  // The number comes once the server takes connections, ended by a line end.
  std::string number;
  char c = 0;
  while (read(pipe_ends[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipe_ends[0]);
  if (number.empty()) return;
  name_ = ":" + number;
  // The handler is process-wide and set before the connection opens, so errors on later lookups of
  // vanished windows are dropped.
  XSetErrorHandler(ignore_error);
  connection_ = XOpenDisplay(name_.c_str());
  if (connection_ == nullptr) name_.clear();
}

x_display::~x_display() {
  if (connection_ != nullptr) XCloseDisplay(as_display(connection_));
  if (server_ > 0) {
    kill(server_, SIGTERM);
    // Reaping the server leaves no zombie once the test ends.
    waitpid(server_, nullptr, 0);
  }
}

int x_display::windows_of(pid_t pid) const {
  if (connection_ == nullptr) return 0;
  XSync(as_display(connection_), False);
  return static_cast<int>(windows_with_pid(as_display(connection_), pid).size());
}

bool x_display::close_window_of(pid_t pid) const {
  if (connection_ == nullptr) return false;
  Display* display = as_display(connection_);
  const std::vector<Window> windows = windows_with_pid(display, pid);
  if (windows.empty()) return false;
  // This is the ICCCM WM_PROTOCOLS message a window manager sends for a close button; format 32
  // puts the protocol atom in data.l[0]. Only the first window found gets it.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = windows.front();
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window, that is, to the
  // program.
  XSendEvent(display, windows.front(), False, NoEventMask, &event);
  // Nothing else here flushes the connection, so without this the request would sit in Xlib's
  // buffer.
  XFlush(display);
  return true;
}

std::optional<window_facts> x_display::window_facts_of(pid_t pid) const {
  if (connection_ == nullptr) return std::nullopt;
  Display* display = as_display(connection_);
  XSync(display, False);
  const std::vector<Window> windows = windows_with_pid(display, pid);
  if (windows.empty()) return std::nullopt;
  window_facts facts;
  char* name = nullptr;
  if (XFetchName(display, windows.front(), &name) != 0 && name != nullptr) {
    facts.title = name;
    XFree(name);
  }
  XClassHint hint{};
  if (XGetClassHint(display, windows.front(), &hint) != 0) {
    facts.instance = hint.res_name != nullptr ? hint.res_name : "";
    facts.class_name = hint.res_class != nullptr ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  XWindowAttributes attributes{};
  Window child = 0;
  // Translating the window's origin to root coordinates gives its place on the screen.
  if (XGetWindowAttributes(display, windows.front(), &attributes) == 0 ||
      XTranslateCoordinates(display, windows.front(), DefaultRootWindow(display), 0, 0, &facts.x, &facts.y,
                            &child) == 0) {
    return std::nullopt;
  }
  facts.width = attributes.width;
  facts.height = attributes.height;
  return facts;
}

bool x_display::press_alt_enter_on(pid_t pid) const {
  if (connection_ == nullptr) return false;
  Display* display = as_display(connection_);
  const std::vector<Window> windows = windows_with_pid(display, pid);
  if (windows.empty()) return false;
  const auto send = [&](int type, KeySym key, unsigned int state) {
    XEvent event{};
    event.xkey.type = type;
    event.xkey.display = display;
    event.xkey.window = windows.front();
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.state = state;
    event.xkey.keycode = XKeysymToKeycode(display, key);
    XSendEvent(display, windows.front(), True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
  };
  // Sent events do not change the server's key state, so each event carries Mod1Mask itself; Alt's
  // own press is sent with an empty state, as a real press would be.
  send(KeyPress, XK_Alt_L, 0);
  send(KeyPress, XK_Return, Mod1Mask);
  send(KeyRelease, XK_Return, Mod1Mask);
  send(KeyRelease, XK_Alt_L, Mod1Mask);
  XFlush(display);
  return true;
}

std::optional<bool> x_display::pointer_hidden_over(pid_t pid) const {
  const std::optional<window_facts> facts = window_facts_of(pid);
  if (!facts) return std::nullopt;
  Display* display = as_display(connection_);
  // Aims at the centre: a window at x 0 and 1024 wide puts the pointer at 512.
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, facts->x + facts->width / 2,
               facts->y + facts->height / 2);
  // XSync makes sure the warp is done before the cursor image is read.
  XSync(display, False);
  XFixesCursorImage* cursor = XFixesGetCursorImage(display);
  if (cursor == nullptr) return std::nullopt;
  bool hidden = true;
  // Each pixel is ARGB in an unsigned long: visible where its alpha is not 0.
  for (int index = 0; index < cursor->width * cursor->height; ++index) {
    // 0x00FFFFFF has alpha 0 and counts as invisible; 0xFF000000 is visible, so the pointer is not
    // hidden.
    if ((cursor->pixels[index] >> 24 & 0xFF) != 0) hidden = false;
  }
  XFree(cursor);
  return hidden;
}
