// sound_cards.h: the sound devices the set-up screen offers.
#pragma once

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

// The detected default output first, then the other outputs, then "No Sound".
std::vector<sound_card> detect_sound_cards();
