// config_screen.cpp: the sound set-up screen in the program's terminal, drawn with curses:
// a framed screen that asks its questions one after the other, chosen with the arrow keys,
// Enter and Esc. Not shown when standard input or output is not a terminal.
#include "platform/sdl/config_screen.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/sdl/settings_file.h"
#include "platform/sdl/setup_questions.h"
#include "platform/sdl/sound_cards.h"
#include "platform/sdl/terminal_guard.h"

namespace {

// The screen's title and the line that says how to use it.
constexpr const char* title = "MIDAS Sound System v0.40a configuration";
constexpr const char* hint = "Use arrows to select, Enter to confirm or Esc to cancel";
// The text screen the layout was made for; a larger terminal shows it centred.
constexpr int text_columns = 80;
constexpr int text_rows = 25;
// Below this the frame is left out and only the texts are shown.
constexpr int framed_columns = 40;
constexpr int framed_rows = 12;
// What curses reads for the Esc key.
constexpr int escape_key = 27;
// How often a wait for a key looks whether the user asked the program to stop, in ms.
constexpr int key_poll_ms = 100;
// The screen's colours: white on blue, the selected choice black on cyan.
enum colour_pair : short { frame_colours = 1, choice_colours = 2 };

// What a crash writes to leave the full screen: filled while curses owns the terminal.
std::string crash_reset_bytes;

std::string terminal_string(const char* capability) {
  const char* value = tigetstr(capability);
  return value == nullptr || value == reinterpret_cast<char*>(-1) ? std::string() : std::string(value);
}

class curses_screen {
 public:
  curses_screen() : screen_(newterm(nullptr, stdout, stdin)) {
    if (screen_ == nullptr) return;
    crash_reset_bytes = terminal_string("rmcup") + terminal_string("cnorm");
    set_crash_screen_reset(crash_reset_bytes.c_str());
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    timeout(key_poll_ms);
    curs_set(0);
    if (has_colors()) {
      start_color();
      init_pair(frame_colours, COLOR_WHITE, COLOR_BLUE);
      init_pair(choice_colours, COLOR_BLACK, COLOR_CYAN);
    }
  }

  ~curses_screen() {
    if (screen_ == nullptr) return;
    endwin();
    delscreen(screen_);
    set_crash_screen_reset(nullptr);
  }

  curses_screen(const curses_screen&) = delete;
  curses_screen& operator=(const curses_screen&) = delete;

  bool open() const { return screen_ != nullptr; }

  std::optional<int> ask(const setup_question& question) {
    int selected = question.preselected;
    const int count = static_cast<int>(question.choices.size());
    for (;;) {
      draw(question, selected);
      const int key = getch();
      if (key == ERR) {
        if (stop_signal_received()) return std::nullopt;
      } else if (key == escape_key) {
        return std::nullopt;
      } else if (key == '\n' || key == '\r' || key == KEY_ENTER) {
        return selected;
      } else if (key == KEY_UP) {
        selected = (selected + count - 1) % count;
      } else if (key == KEY_DOWN) {
        selected = (selected + 1) % count;
      } else if (key == KEY_HOME || key == KEY_PPAGE) {
        selected = 0;
      } else if (key == KEY_END || key == KEY_NPAGE) {
        selected = count - 1;
      }
    }
  }

 private:
  // The text, cut to the width, centred on row y between columns left and left + width.
  static void centred(int y, int left, int width, const std::string& text) {
    const int length = std::min(static_cast<int>(text.size()), width);
    mvaddnstr(y, left + (width - length) / 2, text.c_str(), length);
  }

  void draw(const setup_question& question, int selected) {
    const int width = std::min(COLS, text_columns);
    const int height = std::min(LINES, text_rows);
    const int left = (COLS - width) / 2;
    const int top = (LINES - height) / 2;
    const bool framed = width >= framed_columns && height >= framed_rows;
    // Inside the frame: a margin of one, a title line and its rule, then the question.
    const int inner_left = framed ? left + 2 : left;
    const int inner_width = framed ? width - 4 : width;
    const int title_row = framed ? top + 1 : top;
    const int question_row = framed ? top + 4 : top + 1;
    const int hint_row = framed ? top + height - 2 : top + height - 1;
    const int list_top = framed ? question_row + 2 : question_row + 1;
    const int list_rows = std::max(1, (framed ? hint_row - 2 : hint_row) - list_top);

    erase();
    bkgd(COLOR_PAIR(frame_colours));
    if (framed) {
      attron(COLOR_PAIR(frame_colours));
      for (int y = top; y < top + height; ++y) mvhline(y, left, ' ', width);
      mvaddch(top, left, ACS_ULCORNER);
      mvhline(top, left + 1, ACS_HLINE, width - 2);
      mvaddch(top, left + width - 1, ACS_URCORNER);
      mvvline(top + 1, left, ACS_VLINE, height - 2);
      mvvline(top + 1, left + width - 1, ACS_VLINE, height - 2);
      mvaddch(top + height - 1, left, ACS_LLCORNER);
      mvhline(top + height - 1, left + 1, ACS_HLINE, width - 2);
      mvaddch(top + height - 1, left + width - 1, ACS_LRCORNER);
      mvhline(top + 2, left + 1, ACS_HLINE, width - 2);
      mvhline(hint_row - 1, left + 1, ACS_HLINE, width - 2);
    }
    attron(A_BOLD);
    centred(title_row, inner_left, inner_width, title);
    attroff(A_BOLD);
    centred(question_row, inner_left, inner_width, question.title);
    centred(hint_row, inner_left, inner_width, hint);

    // The list scrolls so that the selected choice stays in view.
    const int count = static_cast<int>(question.choices.size());
    const int first = std::clamp(selected - list_rows / 2, 0, std::max(0, count - list_rows));
    const int choice_width = std::min(inner_width, 40);
    const int choice_left = inner_left + (inner_width - choice_width) / 2;
    const chtype highlight = has_colors() ? COLOR_PAIR(choice_colours) : A_REVERSE;
    for (int index = first; index < std::min(count, first + list_rows); ++index) {
      const int y = list_top + index - first;
      if (index == selected) attron(highlight);
      mvhline(y, choice_left, ' ', choice_width);
      mvaddnstr(y, choice_left + 1, question.choices[static_cast<size_t>(index)].c_str(), choice_width - 2);
      if (index == selected) attroff(highlight);
      attron(COLOR_PAIR(frame_colours));
    }
    refresh();
  }

  SCREEN* screen_;
};

}  // namespace

namespace zelto::sdl {

int run_setup_screen(const sound_request& request, sound_settings& settings) {
  if (request.screen == setup_screen::never || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return 0;
  guard_terminal();
  // Offered first: what was chosen last time, under what the command line gives.
  sound_settings offered = read_settings_file(request.remembered_file).value_or(settings);
  if (request.device) {
    offered.device_name = *request.device;
    offered.no_sound = request.no_sound;
  }
  if (request.rate) offered.rate = *request.rate;
  const std::vector<sound_card> cards = detect_sound_cards();
  int confirmed = 0;
  {
    curses_screen screen;
    if (!screen.open()) return 0;
    confirmed = run_setup(cards, offered, settings,
                          [&screen](const setup_question& question) { return screen.ask(question); });
  }
  if (confirmed == 1) write_settings_file(request.remembered_file, settings);
  return confirmed;
}

}  // namespace zelto::sdl
