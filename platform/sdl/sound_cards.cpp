// sound_cards.cpp: the outputs SDL reports. An SDL output needs no port, IRQ or DMA setting.
#include "platform/sdl/sound_cards.h"

#include <SDL.h>

#include "platform/sdl/quiet_stderr.h"

std::vector<sound_card> detect_sound_cards() {
  const quiet_stderr quiet;
  std::vector<sound_card> cards;
  char* default_name = nullptr;
  SDL_AudioSpec default_spec;
  const bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (audio && SDL_GetDefaultAudioInfo(&default_name, &default_spec, 0) == 0 && default_name != nullptr) {
    cards.push_back({default_name, {}});
  } else {
    cards.push_back({"Default audio output", {}});
  }
  const int count = audio ? SDL_GetNumAudioDevices(0) : 0;
  for (int index = 0; index < count; ++index) {
    const char* name = SDL_GetAudioDeviceName(index, 0);
    if (name == nullptr || (default_name != nullptr && cards.front().name == name)) continue;
    cards.push_back({name, name});
  }
  cards.push_back({"No Sound", {}, true});
  SDL_free(default_name);
  if (audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return cards;
}
