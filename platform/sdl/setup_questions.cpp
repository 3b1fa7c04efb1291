// setup_questions.cpp: the questions as tables of choices, each with a test of whether the
// chosen card needs it.
#include "platform/sdl/setup_questions.h"

#include <array>
#include <cstdio>

namespace {

struct output_mode {
  int bits;
  int channels;
  const char* name;
};

// The choices of each question.
constexpr std::array ports{0x210, 0x220, 0x230, 0x240, 0x250, 0x260, 0x280};
constexpr std::array irqs{2, 3, 5, 7, 10, 11};
constexpr std::array dmas{0, 1, 3, 5, 6, 7};
constexpr std::array rates{11025, 16000, 22050, 32000, 44100, 48000};
constexpr std::array modes{output_mode{8, 1, "8-bit mono"}, output_mode{8, 2, "8-bit stereo"},
                           output_mode{16, 1, "16-bit mono"}, output_mode{16, 2, "16-bit stereo"}};

// Asks `title` with one choice per item, the current one preselected (else the first),
// and stores the chosen item.
template <typename Items, typename Name, typename Current, typename Store>
std::optional<int> ask_among(const setup_asker& ask, const char* title, const Items& items, Name name_of,
                             Current is_current, Store store) {
  setup_question question{title, {}, 0};
  for (size_t index = 0; index < items.size(); ++index) {
    question.choices.emplace_back(name_of(items[index]));
    if (is_current(items[index])) question.preselected = static_cast<int>(index);
  }
  const std::optional<int> choice = ask(question);
  if (choice) store(items[static_cast<size_t>(*choice)]);
  return choice;
}

// A question on a number of a table, shown with `format`, `offered` preselected; the answer is
// stored at `setting`.
template <size_t size>
std::optional<int> ask_number(const setup_asker& ask, const char* title, const std::array<int, size>& table,
                              const char* format, int offered, int& setting) {
  const auto text = [format](int value) {
    char line[32];
    std::snprintf(line, sizeof line, format, value);
    return std::string(line);
  };
  return ask_among(
      ask, title, table, text, [offered](int value) { return value == offered; },
      [&setting](int value) { setting = value; });
}

std::optional<int> ask_card(const std::vector<sound_card>& cards, const sound_settings& offered,
                            sound_settings& settings, const setup_asker& ask) {
  return ask_among(
      ask, "Select Sound Card", cards, [](const sound_card& card) { return card.name; },
      [&offered](const sound_card& card) {
        return card.silent == offered.no_sound && card.device_name == offered.device_name;
      },
      [&settings](const sound_card& card) {
        settings.no_sound = card.silent;
        settings.device_name = card.device_name;
      });
}

std::optional<int> ask_mode(const sound_settings& offered, sound_settings& settings, const setup_asker& ask) {
  return ask_among(
      ask, "Select output mode", modes, [](const output_mode& mode) { return mode.name; },
      [&offered](const output_mode& mode) {
        return mode.bits == offered.bits && mode.channels == offered.channels;
      },
      [&settings](const output_mode& mode) {
        settings.bits = mode.bits;
        settings.channels = mode.channels;
      });
}

}  // namespace

int run_setup(const std::vector<sound_card>& cards, const sound_settings& offered, sound_settings& settings,
              const setup_asker& ask) {
  const std::optional<int> card_choice = ask_card(cards, offered, settings, ask);
  if (!card_choice) return 0;
  const sound_card& card = cards[static_cast<size_t>(*card_choice)];
  // Without a device nothing is mixed for an output: neither a rate nor a mode is asked.
  if (card.silent) return 1;
  if (card.needs_port &&
      !ask_number(ask, "Select Sound Card I/O Port Address", ports, "%Xh", offered.port, settings.port)) {
    return 0;
  }
  if (card.needs_irq &&
      !ask_number(ask, "Select Sound Card IRQ Number", irqs, "%d", offered.irq, settings.irq))
    return 0;
  if (card.needs_dma &&
      !ask_number(ask, "Select Sound Card DMA Channel Number", dmas, "%d", offered.dma, settings.dma)) {
    return 0;
  }
  if (!ask_number(ask, "Select mixing rate", rates, "%d Hz", offered.rate, settings.rate)) return 0;
  if (!ask_mode(offered, settings, ask)) return 0;
  return 1;
}
