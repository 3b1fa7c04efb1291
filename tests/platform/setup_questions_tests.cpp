// setup_questions_tests.cpp: which questions the set-up asks for a card, and what each answer,
// or a cancel, leaves in the kit's settings.
#include <gtest/gtest.h>

#include <deque>

#include "platform/sdl/setup_questions.h"

namespace {

// One row of the table below: the card offered, the answers handed out one per question in order,
// the question titles expected in that order, what run_setup should return and the settings it
// should leave.
struct setup_case {
  const char* name;
  sound_card card;                         // offered first, before "No Sound"
  std::deque<std::optional<int>> answers;  // nothing: Esc
  // Compared as a whole sequence, so a question asked too many, too few or in another order fails
  // the case.
  std::vector<std::string> titles_asked;
  // In this table, 1 in the cases that reach the end (including picking "No Sound") and 0 in every
  // case that ends with Esc.
  int result;
  sound_settings expected;
};

// Builds the expected settings; port, irq and dma default to -1, the value the cases without
// hardware questions expect to find untouched, as in with(22050, 8, 1).
sound_settings with(int rate, int bits, int channels, int port = -1, int irq = -1, int dma = -1) {
  sound_settings settings;
  settings.rate = rate;
  settings.bits = bits;
  settings.channels = channels;
  settings.port = port;
  settings.irq = irq;
  settings.dma = dma;
  return settings;
}

// The titles are compared as exact strings, so rewording a question in the set-up means changing
// it here too.
const char* const card_q = "Select Sound Card";
const char* const port_q = "Select Sound Card I/O Port Address";
const char* const irq_q = "Select Sound Card IRQ Number";
const char* const dma_q = "Select Sound Card DMA Channel Number";
const char* const rate_q = "Select mixing rate";
const char* const mode_q = "Select output mode";

TEST(setup_questions, asks_what_the_card_needs_and_stores_the_answers) {
  // A card with only a name and an empty device name: as the cases show, it leads straight to the
  // rate and mode questions.
  const sound_card plain{"Speakers", {}};
  // Judging by the cases, the last three flags ask for the port, IRQ and DMA questions; irq_card
  // sets only the IRQ one.
  const sound_card old_card{"Old card", "old", false, true, true, true};
  const sound_card irq_card{"Irq card", "irq", false, false, true, false};
  // Answers are indexes into each question's choices. "all confirmed": card 0, rate 2 (22050 Hz),
  // mode 0 (8 bits, 1 channel). "Esc at the mode keeps the rate": rate 5 (48000 Hz) is stored even
  // though the run returns 0. "only an IRQ": IRQ answer 1 gives 2, rate 1 gives 16000, mode 1
  // gives 8 bits stereo. "No Sound": answer 1 is the second card, and nothing more is asked.
  const setup_case cases[] = {
      {"all confirmed", plain, {0, 2, 0}, {card_q, rate_q, mode_q}, 1, with(22050, 8, 1)},
      {"Esc at the first question", plain, {std::nullopt}, {card_q}, 0, with(44100, 16, 2)},
      {"Esc at the rate", plain, {0, std::nullopt}, {card_q, rate_q}, 0, with(44100, 16, 2)},
      {"Esc at the mode keeps the rate",
       plain,
       {0, 5, std::nullopt},
       {card_q, rate_q, mode_q},
       0,
       with(48000, 16, 2)},
      {"hardware settings",
       old_card,
       {0, 1, 2, 3, 4, 3},
       {card_q, port_q, irq_q, dma_q, rate_q, mode_q},
       1,
       with(44100, 16, 2, 0x220, 5, 5)},
      {"only an IRQ", irq_card, {0, 0, 1, 1}, {card_q, irq_q, rate_q, mode_q}, 1, with(16000, 8, 2, -1, 2)},
      {"No Sound needs nothing more", old_card, {1}, {card_q}, 1, with(44100, 16, 2)},
  };
  for (const setup_case& item : cases) {
    SCOPED_TRACE(item.name);
    const std::vector<sound_card> cards{item.card, {"No Sound", {}, true}};
    sound_settings settings;
    // A copy, because the callback pops answers off the front while the case table stays const.
    std::deque<std::optional<int>> answers = item.answers;
    std::vector<std::string> titles;
    // The callback records each title and hands back the next scripted answer; an empty optional
    // acts as Esc.
    const int result = run_setup(cards, sound_settings{}, settings, [&](const setup_question& question) {
      titles.push_back(question.title);
      const std::optional<int> answer = answers.front();
      answers.pop_front();
      return answer;
    });
    EXPECT_EQ(result, item.result);
    EXPECT_EQ(titles, item.titles_asked);
    // An Esc at the first question (nullopt) compares unequal to 1, so no_sound stays false.
    const bool no_sound_chosen = item.answers.front() == 1;
    EXPECT_EQ(settings.no_sound, no_sound_chosen);
    // The condition tests that the first answer exists, not its value: answer 0 yields the card's
    // device name ("old" in "hardware settings"), while Esc or No Sound yields "".
    EXPECT_EQ(settings.device_name, item.answers.front() && !no_sound_chosen ? item.card.device_name : "");
    EXPECT_EQ(settings.rate, item.expected.rate);
    EXPECT_EQ(settings.bits, item.expected.bits);
    EXPECT_EQ(settings.channels, item.expected.channels);
    EXPECT_EQ(settings.port, item.expected.port);
    EXPECT_EQ(settings.irq, item.expected.irq);
    EXPECT_EQ(settings.dma, item.expected.dma);
  }
}

// With default settings offered, the first card, 44100 Hz and 16-bit stereo come preselected.
TEST(setup_questions, offers_the_current_settings_first) {
  const std::vector<sound_card> cards{{"Speakers", {}}, {"Headphones", "hp"}, {"No Sound", {}, true}};
  sound_settings settings;
  std::vector<setup_question> asked;
  // Headphones, the fifth rate (44100 Hz) and mode 3; each answer is picked by how many questions
  // have been recorded so far.
  const int answers[] = {1, 4, 3};
  run_setup(cards, settings, settings, [&](const setup_question& question) {
    asked.push_back(question);
    return answers[asked.size() - 1];
  });
  ASSERT_EQ(asked.size(), 3U);
  EXPECT_EQ(asked[0].choices, (std::vector<std::string>{"Speakers", "Headphones", "No Sound"}));
  EXPECT_EQ(asked[0].preselected, 0);
  EXPECT_EQ(asked[1].choices, (std::vector<std::string>{"11025 Hz", "16000 Hz", "22050 Hz", "32000 Hz",
                                                        "44100 Hz", "48000 Hz"}));
  // preselected is an int index into choices, hence the cast.
  EXPECT_EQ(asked[1].choices[static_cast<size_t>(asked[1].preselected)], "44100 Hz");
  EXPECT_EQ(asked[2].choices[static_cast<size_t>(asked[2].preselected)], "16-bit stereo");
  // The chosen Headphones card stores its own device name.
  EXPECT_EQ(settings.device_name, "hp");
  EXPECT_FALSE(settings.no_sound);
}

// The first card is what Enter takes: an output that can open, else "No Sound".
TEST(sound_cards, the_default_output_first_only_when_there_is_an_output) {
  struct test_case {
    const char* name;
    std::optional<std::string> default_name;
    std::vector<std::string> outputs;
    std::vector<std::string> listed;
    std::vector<std::string> opened;  // the device names, "" for the system's default
  };
  // With a named default, that output comes first with "" (the system default) and is not listed a
  // second time; with outputs but no name, a "Default audio output" entry is put in front of them;
  // with neither, only "No Sound" remains.
  const test_case cases[] = {
      {"the default named",
       "Speakers",
       {"Headphones", "Speakers"},
       {"Speakers", "Headphones", "No Sound"},
       {"", "Headphones", ""}},
      {"outputs, no default named",
       std::nullopt,
       {"System audio output device"},
       {"Default audio output", "System audio output device", "No Sound"},
       {"", "System audio output device", ""}},
      {"no output at all", std::nullopt, {}, {"No Sound"}, {""}},
  };
  for (const test_case& item : cases) {
    SCOPED_TRACE(item.name);
    const std::vector<sound_card> cards = sound_cards_of(item.default_name, item.outputs);
    std::vector<std::string> listed;
    std::vector<std::string> opened;
    for (const sound_card& card : cards) {
      listed.push_back(card.name);
      opened.push_back(card.device_name);
    }
    EXPECT_EQ(listed, item.listed);
    EXPECT_EQ(opened, item.opened);
    // "No Sound" is always last, whatever outputs exist.
    EXPECT_TRUE(cards.back().silent);
    // The first card is silent only when "No Sound" is the only card.
    EXPECT_EQ(cards.front().silent, item.outputs.empty() && !item.default_name);
  }
}

// Remembered choices are preselected, but only what is confirmed is stored: a cancel keeps the rest.
TEST(setup_questions, offers_remembered_choices_and_stores_only_the_confirmed_ones) {
  const std::vector<sound_card> cards{{"Speakers", {}}, {"Headphones", "hp"}, {"No Sound", {}, true}};
  sound_settings offered;
  offered.device_name = "hp";
  offered.rate = 22050;
  offered.bits = 8;
  offered.channels = 1;
  sound_settings settings;
  std::vector<int> preselected;
  // Takes the preselected answer for the card and rate, then Esc at the third question, the mode.
  run_setup(cards, offered, settings, [&](const setup_question& question) -> std::optional<int> {
    preselected.push_back(question.preselected);
    if (preselected.size() == 3) return std::nullopt;
    return question.preselected;
  });
  // Headphones is index 1, 22050 Hz is index 2 of the rates, and 8 bits with 1 channel is mode 0.
  EXPECT_EQ(preselected, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(settings.device_name, "hp");
  EXPECT_EQ(settings.rate, 22050);
  // The cancelled mode leaves bits and channels as the fresh settings had them (16, 2), not the
  // offered 8 and 1.
  EXPECT_EQ(settings.bits, 16);
  EXPECT_EQ(settings.channels, 2);
}

}  // namespace
