// setup_questions.cpp: the questions as tables of choices, each with a test of whether the
// chosen card needs it.
#include "platform/sdl/setup_questions.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

struct output_mode {
  int bits;
  int channels;
  const char* name;
};

constexpr std::array ports{0x210, 0x220, 0x230, 0x240, 0x250, 0x260, 0x280};
constexpr std::array irqs{2, 3, 5, 7, 10, 11};
constexpr std::array dmas{0, 1, 3, 5, 6, 7};
constexpr std::array rates{11025, 16000, 22050, 32000, 44100, 48000};
constexpr std::array modes{output_mode{8, 1, "8-bit mono"}, output_mode{8, 2, "8-bit stereo"},
                           output_mode{16, 1, "16-bit mono"}, output_mode{16, 2, "16-bit stereo"}};

// Where `value` stands in `table`, or 0 when it is not there (left to detection).
template <typename Table, typename Value>
int index_of(const Table& table, const Value& value) {
  const auto found = std::find(table.begin(), table.end(), value);
  return found == table.end() ? 0 : static_cast<int>(found - table.begin());
}

// A question on one number of a table; the answer is stored at `setting`.
template <size_t size>
std::optional<int> ask_number(const setup_asker& ask, const char* title, const std::array<int, size>& table,
                              const char* format, int& setting) {
  setup_question question{title, {}, index_of(table, setting)};
  for (int value : table) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    question.choices.emplace_back(text);
  }
  const std::optional<int> choice = ask(question);
  if (choice) setting = table[static_cast<size_t>(*choice)];
  return choice;
}

std::optional<int> ask_card(const std::vector<sound_card>& cards, sound_settings& settings,
                            const setup_asker& ask) {
  setup_question question{"Select Sound Card", {}, 0};
  for (size_t index = 0; index < cards.size(); ++index) {
    question.choices.push_back(cards[index].name);
    if (cards[index].silent == settings.no_sound && cards[index].device_name == settings.device_name) {
      question.preselected = static_cast<int>(index);
    }
  }
  const std::optional<int> choice = ask(question);
  if (choice) {
    settings.no_sound = cards[static_cast<size_t>(*choice)].silent;
    settings.device_name = cards[static_cast<size_t>(*choice)].device_name;
  }
  return choice;
}

std::optional<int> ask_mode(sound_settings& settings, const setup_asker& ask) {
  setup_question question{"Select output mode", {}, 0};
  for (size_t index = 0; index < modes.size(); ++index) {
    question.choices.emplace_back(modes[index].name);
    if (modes[index].bits == settings.bits && modes[index].channels == settings.channels) {
      question.preselected = static_cast<int>(index);
    }
  }
  const std::optional<int> choice = ask(question);
  if (choice) {
    settings.bits = modes[static_cast<size_t>(*choice)].bits;
    settings.channels = modes[static_cast<size_t>(*choice)].channels;
  }
  return choice;
}

}  // namespace

int run_setup(const std::vector<sound_card>& cards, sound_settings& settings, const setup_asker& ask) {
  const std::optional<int> card_choice = ask_card(cards, settings, ask);
  if (!card_choice) return 0;
  const sound_card& card = cards[static_cast<size_t>(*card_choice)];
  if (card.needs_port &&
      !ask_number(ask, "Select Sound Card I/O Port Address", ports, "%Xh", settings.port)) {
    return 0;
  }
  if (card.needs_irq && !ask_number(ask, "Select Sound Card IRQ Number", irqs, "%d", settings.irq)) return 0;
  if (card.needs_dma && !ask_number(ask, "Select Sound Card DMA Channel Number", dmas, "%d", settings.dma)) {
    return 0;
  }
  if (!ask_number(ask, "Select mixing rate", rates, "%d Hz", settings.rate)) return 0;
  if (!ask_mode(settings, ask)) return 0;
  return 1;
}
