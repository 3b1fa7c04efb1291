// sound_cards.cpp: the outputs SDL reports. An SDL output needs no port, IRQ or DMA setting.
#include "platform/sdl/sound_cards.h"

#include <SDL.h>

#include "platform/sdl/quiet_stderr.h"

std::vector<sound_card> sound_cards_of(const std::optional<std::string>& default_name,
                                       const std::vector<std::string>& outputs) {
  std::vector<sound_card> cards;
  if (default_name) {
    // The known default is offered under its own name with an empty device name, so it opens as
    // the system's default.
    cards.push_back({*default_name, {}});
  } else if (!outputs.empty()) {
    cards.push_back({"Default audio output", {}});
  }
  for (const std::string& name : outputs) {
    // With no known default the comparison is never equal and every output is listed; otherwise
    // the default is not offered a second time.
    if (name != default_name) cards.push_back({name, name});
  }
  // Always last; with no default and no outputs it is the only card.
  cards.push_back({"No Sound", {}, true});
  return cards;
}

std::vector<sound_card> detect_sound_cards() {
  const quiet_stderr quiet;
  // When audio cannot start, only "No Sound" is offered.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return sound_cards_of(std::nullopt, {});
  std::optional<std::string> default_name;
  char* name = nullptr;
  SDL_AudioSpec default_spec;
  if (SDL_GetDefaultAudioInfo(&name, &default_spec, 0) == 0 && name != nullptr) default_name = name;
  SDL_free(name);
  std::vector<std::string> outputs;
  const int count = SDL_GetNumAudioDevices(0);
  for (int index = 0; index < count; ++index) {
    if (const char* output = SDL_GetAudioDeviceName(index, 0)) outputs.emplace_back(output);
  }
  // Names were copied into strings first, so quitting the subsystem leaves them intact.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return sound_cards_of(default_name, outputs);
}
