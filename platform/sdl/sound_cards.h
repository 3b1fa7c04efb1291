// sound_cards.h: the sound devices the set-up screen offers.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct sound_card {
  std::string name;         // as listed
  std::string device_name;  // as opened; empty for the system's default
  bool silent = false;      // "No Sound": the music plays without a device
  // Hardware settings the device must be told; each asks its own question.
  bool needs_port = false;
  bool needs_irq = false;
  bool needs_dma = false;
};

// The cards to offer, from what the sound system reports: the default output first (under its own
// name when known), then the other outputs, then "No Sound". With no output at all, the default
// could not open: "No Sound" alone.
std::vector<sound_card> sound_cards_of(const std::optional<std::string>& default_name,
                                       const std::vector<std::string>& outputs);

// The cards of the outputs SDL reports now.
std::vector<sound_card> detect_sound_cards();
