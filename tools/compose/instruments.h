// instruments.h: the module's instruments, every one synthesised here, with envelopes baked in.
// The enumerators are the instruments' numbers in the module.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/compose/s3m_module.h"

enum instrument_number : uint8_t {
  ins_kick = 1,
  ins_snare,
  ins_closed_hat,
  ins_open_hat,
  ins_crash,
  ins_riser,
  ins_bass,
  ins_pad,
  ins_lead,
  ins_arp,
  ins_soft_arp,
  ins_bell,
  // Stereo twins: the same sound in another phase and noise, played on a channel mirrored across the
  // middle, so that the centre of the mix is wide without being panned.
  ins_kick_twin,
  ins_snare_twin,
  ins_bass_twin,
  ins_lead_twin,
};

// Drums and effects: played at C-4, where they sound at the pitch they were made at.
// `twin` makes the stereo twin: the same drum with its body a quarter turn on and its noise drawn afresh.
s3m_instrument make_kick(bool twin = false);
s3m_instrument make_snare(bool twin = false);
s3m_instrument make_closed_hat();
s3m_instrument make_open_hat();
s3m_instrument make_crash();
s3m_instrument make_riser();

// Pitched instruments, tuned so that C-4 sounds at 261.6 Hz.
// `twin` makes the stereo twin: every wave started further on in its period, where it no longer
// correlates with the first.
s3m_instrument make_bass(bool twin = false);
s3m_instrument make_pad();
s3m_instrument make_lead(bool twin = false);
s3m_instrument make_arp();
s3m_instrument make_soft_arp();
s3m_instrument make_bell();

// All of them, in the order of their numbers.
std::vector<s3m_instrument> make_instruments();
