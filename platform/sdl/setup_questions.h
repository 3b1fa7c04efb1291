// setup_questions.h: the set-up screen's questions, in the order asked, and what each answer
// changes in the kit's settings. The screen itself only draws a question and reads a choice.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sound_cards.h"
#include "platform/sdl/sound_settings.h"

struct setup_question {
  std::string title;
  std::vector<std::string> choices;
  int preselected;
};

// Shows a question; returns the chosen index, or nothing when the user cancels.
using setup_asker = std::function<std::optional<int>(const setup_question&)>;

// Asks the questions the chosen card needs, each with the choice in `offered` preselected, storing
// each answer in `settings` as it is given. Returns 1 when the last question was confirmed, 0 when
// one was cancelled (the rest of `settings` unchanged).
int run_setup(const std::vector<sound_card>& cards, const sound_settings& offered, sound_settings& settings,
              const setup_asker& ask);
