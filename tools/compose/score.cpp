// score.cpp: the arrangement. A minor, i-VI-III-VII (Am F C G) a chord per bar, the second theme
// turning through F Dm Am E; the form follows the show: intro on pads, a build, the main theme with
// full drums from position 4, breaks at 8 and 11, a snare roll from 12 row 46, a new section from 14
// that adds a layer each position up to the climax at 17 to 19, and a ringing last chord.
#include "tools/compose/score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "tools/compose/instruments.h"
#include "tools/compose/notation.h"
#include "tools/compose/parts.h"

namespace {

// Melodies: one token per row, four bars of sixteen rows.
// The main theme: a dotted figure climbing each chord.
constexpr std::string_view theme_a =
    "A4 . . A4 . . C5 . . E5 . . D5 . C5 .  A4 . . A4 . . C5 . . F5 . . E5 . C5 . "
    "G4 . . G4 . . C5 . . E5 . . G5 . E5 .  D5 . . . . . B4 . . . G4 . B4 . D5 .";
// Its variation, from the top of each chord.
constexpr std::string_view theme_a2 =
    "E5 . . E5 . . A5 . . G5 . . E5 . D5 .  C5 . . C5 . . F5 . . E5 . . C5 . A4 . "
    "G4 . . C5 . . E5 . . G5 . . A5 . G5 .  D5 . . . . . . . B4 . . . D5 . . .";
// The second theme: long notes that sing with vibrato.
constexpr std::string_view theme_b =
    "E5 . . . . . . . D5 . C5 . D5 . . .  C5 . . . . . . . A4 . . . C5 . . . "
    "G5 . . . . . E5 . . . C5 . D5 . E5 .  D5 . . . . . . . . . . . B4 . . .";
// Its variation, an octave-reaching answer.
constexpr std::string_view theme_b2 =
    "A5 . . . . . G5 . E5 . . . D5 . E5 .  F5 . . . . . E5 . C5 . . . A4 . C5 . "
    "E5 . . . . . . . G5 . . . E5 . C5 .  D5 . . . . . . . . . . . ^ . . .";
// The new section over F G Em Am: gliding steps down from the top...
constexpr std::string_view theme_c =
    "A5 . . . ~G5 . . . F5 . . . E5 . F5 .  G5 . . . . . . . D5 . . . B4 . D5 . "
    "E5 . . . . . . . B4 . . . G4 . B4 .  A4 . . . . . . . . . . . ^ . . .";
// ...and the same shape a third higher.
constexpr std::string_view theme_c2 =
    "C6 . . . ~A5 . . . F5 . . . A5 . C6 .  B5 . . . . . . . G5 . . . D5 . G5 . "
    "B5 . . . ~G5 . . . E5 . . . G5 . B5 .  A5 . . . . . . . . . . . ^ . . .";
// The bell's broken chords under the new section.
constexpr std::string_view bell_c =
    "F4 . A4 . C5 . A4 . F4 . A4 . C5 . A4 .  G4 . B4 . D5 . B4 . G4 . B4 . D5 . B4 . "
    "E4 . G4 . B4 . G4 . E4 . G4 . B4 . G4 .  A4 . C5 . E5 . C5 . A4 . C5 . E5 . C5 .";
// Slow bell notes over the build, two a bar.
constexpr std::string_view bell_build =
    "E5 . . . . . . . A4 . . . . . . .  C5 . . . . . . . F5 . . . . . . . "
    "E5 . . . . . . . G5 . . . . . . .  D5 . . . . . . . B4 . . . . . . .";
// Bell fragments for the breaks.
constexpr std::string_view bell_break =
    "E5 . . . . . . . . . . . D5 . C5 .  C5 . . . . . . . . . . . A4 . . . "
    "G5 . . . . . E5 . . . . . . . . .  D5 . . . . . . . B4 . . . . . . .";

constexpr std::array<std::string_view, 4> main_chords = {"Am", "F", "C", "G"};  // i VI III VII
constexpr std::array<std::string_view, 4> new_chords = {"F", "G", "Em", "Am"};  // VI VII v i
constexpr std::array<std::string_view, 4> turn_chords = {"F", "Dm", "Am",
                                                         "E"};  // VI iv i V: the second theme's

// A counter-melody in long notes that moves against the main theme, for the bell at the climax.
constexpr std::string_view counter_a =
    "C6 . . . . . . . B5 . . . A5 . . .  A5 . . . . . . . G5 . . . F5 . . . "
    "G5 . . . . . . . E5 . . . G5 . . .  B5 . . . . . . . D6 . . . B5 . . .";

constexpr uint8_t lead_vibrato = 0x51;  // H: speed 5, depth 1
constexpr uint8_t lead_glide = 0x28;    // G: glide speed

constexpr std::string_view main_kick = "x...x...x...x...";  // four to the bar

// How the last bar of a section ends.
enum class last_bar { groove, fill, build, riser };

// One position's worth of parts; an empty line leaves its part out.
struct section {
  std::array<std::string_view, 4> chords = main_chords;
  std::string_view kick = main_kick;
  uint8_t kick_volume = 40;
  std::string_view snare = "....x.......x...";
  std::string_view hats = "ccCcccCcccCcccCc";
  std::string_view hats_turn = "ccCcccCcccCcccoc";  // the hats of bars 2 and 4
  std::string_view bass = "R.O.R.O.R.O.R.O.";
  uint8_t bass_volume = 30;
  uint8_t pad_volume = 22;
  int pad_octaves = 0;
  std::string_view arp = {};
  uint8_t arp_instrument = ins_arp;
  uint8_t arp_volume = 14;
  int arp_octave = 5;
  std::string_view lead = {};
  uint8_t lead_volume = 58;
  int lead_transpose = 0;
  std::string_view bell = {};
  int bell_delay = 0;
  int bell_transpose = 0;
  uint8_t bell_volume = 20;
  std::string_view fx = "C";  // effects from row 0: a crash on the downbeat
  last_bar ending = last_bar::groove;
};

void play(s3m_pattern& p, const section& s) {
  // Looped instruments sound until cut: a part that sits out this position is stopped at its start.
  for (const auto& [line, channel] : {std::pair{s.bass, ch_bass}, {s.arp, ch_arp}, {s.lead, ch_lead}})
    if (line.empty()) p[0][static_cast<size_t>(channel)].note = s3m_note_off;
  for (int b = 0; b < 4; ++b) {
    const int row = b * bar_rows;
    const chord& c = chord_named(s.chords[static_cast<size_t>(b)]);
    write_pads(p, row, c, s.pad_volume, s.pad_octaves,
               b == 0 ? nullptr : &chord_named(s.chords[static_cast<size_t>(b - 1)]));
    if (!s.bass.empty()) write_bass(p, row, c, s.bass, s.bass_volume);
    if (!s.arp.empty()) write_arp(p, row, c, s.arp, s.arp_instrument, s.arp_volume, s.arp_octave);
    const bool last = b == 3;
    if (last && s.ending == last_bar::fill) {
      write_kick(p, row, "x...x...x.x.x...", s.kick_volume);
      write_snare(p, row, "....x...x.x.5678");
      write_hats(p, row, "ccCcccCc");
    } else if (last && s.ending == last_bar::build) {
      write_kick(p, row, "x...x...x...x...", s.kick_volume);
      write_snare(p, row, "2233445566778888");
      write_fx(p, row, "r");
    } else {
      // A pickup on the last beat of the phrase, wherever the groove runs on into the next one.
      write_kick(p, row, last && s.kick == main_kick ? "x...x...x...x.x." : s.kick, s.kick_volume);
      write_snare(p, row, s.snare);
      write_hats(p, row, b % 2 == 1 ? s.hats_turn : s.hats);
      if (last && s.ending == last_bar::riser) write_fx(p, row, "r");
    }
  }
  if (!s.lead.empty())
    write_line(p, ch_lead, 0, s.lead, {ins_lead, s.lead_volume, lead_vibrato, lead_glide, s.lead_transpose});
  if (!s.bell.empty())
    write_line(p, ch_bell, s.bell_delay, s.bell, {ins_bell, s.bell_volume, 0, 0, s.bell_transpose});
  write_fx(p, 0, s.fx);
}

// The lead plays `line` and the bell echoes it three rows later, quietly, `octaves` higher.
section with_echo(section s, std::string_view line, int octaves, uint8_t bell_volume) {
  s.lead = s.bell = line;
  s.bell_delay = 3;
  s.bell_transpose = 12 * octaves;
  s.bell_volume = bell_volume;
  return s;
}

constexpr uint8_t intro_pad_volume = 30;
constexpr uint8_t ending_pad_volume = 30;

// Positions 0 and 1: low, wide pads on i and v, swelling in at the very start; the second
// picture (1, row 32) brings the bell, a soft cymbal and the first hi-hats.
void intro(s3m_pattern& p, bool second_picture) {
  // One note per bar and voice, "" where the voice rings on; the top voice moves: a ninth over
  // Am, then over Em a sixth that leans back towards A minor. The second time, only the bass
  // voice moves at the start: the others still sound the notes they need.
  constexpr std::array<std::array<std::string_view, 4>, 3> voices = {
      {{"A2", "", "G2", ""}, {"E3", "", "", ""}, {"C4", "B3", "", "C4"}}};
  const int first_bar_voices = second_picture ? 1 : 3;
  for (int v = 0; v < 3; ++v)
    for (int b = 0; b < 4; ++b) {
      const std::string_view name = voices[static_cast<size_t>(v)][static_cast<size_t>(b)];
      if (!name.empty() && (b > 0 || v < first_bar_voices))
        write_note(p, b * bar_rows, ch_pad_low + v, name, ins_pad, intro_pad_volume);
    }
  if (!second_picture) {
    for (int v = 0; v < 3; ++v) {
      p[0][static_cast<size_t>(ch_pad_low + v)].volume = intro_pad_volume - 20;
      for (int row = 1; row <= 4; ++row) write_effect(p, row, ch_pad_low + v, 'D', 0x10);  // +5 a row
    }
    return;
  }
  write_line(p, ch_bell, 32, "E5 . . B4 . . G4 . B4 . . E5 . . . .  G5 . . E5 . . B4 . E5 . . G5 . . . .",
             {ins_bell, 16});
  write_fx(p, 32, "c");
  write_hats(p, 48, "..c...c...c...cc");
}

// Positions 2 and 3: the progression arrives quietly on pads, a filtered arpeggio, the bell and hats
// that grow busier; a riser leads into position 4, where kick, snare and bass come in together.
section build(bool second) {
  section s;
  s.kick = s.snare = s.bass = "";
  s.hats = s.hats_turn = second ? "ccCcccCcccCcccCc" : "..c...c...c...c.";
  s.pad_volume = second ? 22 : 26;
  s.arp = "x.x.x.x.x.x.x.x.";
  s.arp_instrument = ins_soft_arp;
  s.arp_volume = second ? 20 : 18;
  s.arp_octave = 4;
  s.bell = bell_build;
  s.bell_volume = second ? 16 : 18;
  s.bell_transpose = second ? 12 : 0;
  s.fx = "";
  s.ending = second ? last_bar::riser : last_bar::groove;
  return s;
}

// Positions 8 and 11: drums and bass drop out; pads, the filtered arpeggio and the bell remain,
// and a riser leads back in.
section breakdown(bool second) {
  section s;
  s.kick = s.snare = s.hats = s.hats_turn = s.bass = "";
  s.pad_volume = 24;
  s.pad_octaves = second ? 1 : 0;
  s.arp = second ? "xxxxxxxxxxxxxxxx" : "x.x.x.x.x.x.x.x.";
  s.arp_instrument = ins_soft_arp;
  s.arp_volume = 18;
  s.arp_octave = 4;
  s.bell = bell_break;
  s.bell_delay = second ? 2 : 0;
  s.bell_volume = 24;
  s.fx = "";
  s.ending = last_bar::riser;
  return s;
}

// Position 12: the groove until row 46, where the object drops away: the kick, hats and lead
// stop, the bass falls an octave and a snare roll, ever faster (Q) and louder, runs into 13.
void drop_away(s3m_pattern& p) {
  section s;
  s.lead = theme_a;
  s.arp = "x.x.x.x.x.x.x.x.";
  s.fx = "C";
  play(p, s);
  constexpr int roll_start = 46;
  for (int row = roll_start; row < s3m_rows; ++row)
    for (int channel : {ch_kick, ch_snare, ch_hats, ch_bass, ch_lead, ch_arp})
      p[static_cast<size_t>(row)][static_cast<size_t>(channel)] = s3m_event{};
  p[roll_start][ch_lead].note = s3m_note_off;
  p[roll_start][ch_arp].note = s3m_note_off;
  write_note(p, roll_start, ch_bass, "G2", ins_bass, 48);
  write_note(p, roll_start + 2, ch_bass, "G1", 0, s3m_empty_volume);
  for (int row = roll_start + 2; row < s3m_rows; ++row) write_effect(p, row, ch_bass, 'G', 0x02);
  for (int row = roll_start; row < s3m_rows; ++row) {
    const int step = row - roll_start;
    write_note(p, row, ch_snare, "C4", ins_snare, static_cast<uint8_t>(20 + step * 44 / 17));
    write_effect(p, row, ch_snare, 'Q', step < 6 ? 0x03 : step < 12 ? 0x02 : 0x01);
  }
  write_fx(p, 48, "r");
}

// Position 19: the theme's last turn, F and E, and at row 32 the final A minor, struck with cymbal,
// kick, bass and bell; everything that sustains dies away, so the chord has rung out when the show
// stops at position 20.
void ending(s3m_pattern& p) {
  section s;
  s.chords = {"F", "E", "Am", "Am"};
  s.lead = "A4 . . A4 . . C5 . . F5 . . E5 . C5 .  E5 . . . . . D5 . . . . . B4 . G#4 .  A4";
  s.arp = "x.x.x.x.x.x.x.x.";
  s.pad_volume = ending_pad_volume;
  s.pad_octaves = 1;
  s.bass_volume = 50;
  s.kick_volume = 64;
  s.lead_volume = 64;
  play(p, s);
  constexpr int last = 2 * bar_rows;
  constexpr double ring = 8;  // rows in which a sustained sound falls by a factor e
  for (int row = last; row < s3m_rows; ++row)
    for (int channel : {ch_kick, ch_snare, ch_hats, ch_bass, ch_arp, ch_fx})
      p[static_cast<size_t>(row)][static_cast<size_t>(channel)] = s3m_event{};
  p[last][ch_arp].note = s3m_note_off;
  write_pads(p, last, chord_named("Am"), ending_pad_volume, 1);
  write_note(p, last, ch_kick, "C4", ins_kick, 60);
  write_note(p, last, ch_fx, "C4", ins_crash, 50);
  write_note(p, last, ch_bass, "A2", ins_bass, 48);
  write_note(p, last, ch_bell, "A5", ins_bell, 30);
  for (int channel : {ch_pad_low, ch_pad_mid, ch_pad_high})
    write_decay(p, last, channel, ending_pad_volume, ring);
  write_decay(p, last, ch_bass, 48, ring / 2);
  write_decay(p, last, ch_lead, 64, ring / 2);
}

// Position 20, never heard in the show: the chord comes back softly under the bell, and the song
// begins again.
void coda(s3m_pattern& p) {
  write_pads(p, 0, chord_named("Am"), 24);
  write_note(p, 0, ch_bell, "E5", ins_bell, 20);
  write_note(p, 8, ch_bell, "A4", ins_bell, 14);
  for (int channel : {ch_pad_low, ch_pad_mid, ch_pad_high}) write_decay(p, 32, channel, 24, 10);
}

// The pan of each channel, 0 (left) to 15 (right), 8 the middle. Kick, snare, bass and lead sound on
// two channels each, at 5 and 11, in different phases (their twins), so they are centred yet wide; the
// pad's voices, the hats, the arpeggio and the bell sit off the middle on both sides. 5 and 11 put 176
// parts of 256 on one side and 80 on the other (6.8 dB): none further, so nothing leaves the middle by
// more than 8 dB.
constexpr std::array<uint8_t, channel_count> pans = {5, 5, 5, 5, 8, 11, 5, 11, 10, 5, 8, 11, 11, 11, 5};
constexpr int pan_centre = 128, pan_spread = 48;
// The share of its volume each channel of a twinned part keeps, so that the pair is as loud as the part
// was alone in the middle.
const double twin_share =
    pan_centre / std::sqrt(std::pow(pan_centre + pan_spread, 2) + std::pow(pan_centre - pan_spread, 2));

}  // namespace

s3m_module compose_song() {
  std::array<s3m_pattern, song_positions> at{};
  intro(at[0], false);
  intro(at[1], true);
  play(at[2], build(false));
  play(at[3], build(true));

  section main;  // the main theme with full drums, held back so that the song has somewhere to go
  main.lead = theme_a;
  main.arp = "x.x.x.x.x.x.x.x.";
  main.pad_volume = 16;
  play(at[4], main);
  write_snare(at[4], 0,
              "x");  // the beat lands with the first 3D frame: kick, snare, bass and a crash at once

  section shift = main;  // a short transition: the arpeggio takes over, a fill at the end
  shift.lead = {};
  shift.arp = "x.xXx.xXx.xXx.xX";
  shift.arp_octave = 4;
  shift.arp_volume = 26;
  shift.hats = shift.hats_turn = "c.o.c.o.c.o.c.o.";
  shift.ending = last_bar::fill;
  play(at[5], shift);

  const section shine = with_echo(main, theme_a2, 1, 14);
  play(at[6], shine);

  section frames = main;  // the second theme turns to other chords: F Dm Am E
  frames.chords = turn_chords;
  frames.lead = theme_b;
  frames.arp = "xXxXxXxXxXxXxXxX";
  frames.arp_octave = 4;
  frames.ending = last_bar::fill;
  play(at[7], frames);

  play(at[8], breakdown(false));
  section again = main;  // the theme comes back with the bell's counter-melody, quietly, and busier hats
  again.bell = counter_a;
  again.bell_volume = 12;
  again.hats_turn = "ccCcccCcccCcc.oc";
  play(at[9], again);

  section logo = with_echo(frames, theme_b2, 0, 16);
  logo.ending = last_bar::groove;
  play(at[10], logo);

  play(at[11], breakdown(true));
  drop_away(at[12]);
  section lifted = shine;  // after the roll, the pads rise an octave
  lifted.pad_octaves = 1;
  lifted.pad_volume = 20;
  play(at[13], lifted);

  // From the new section to the climax every position adds a layer and the whole grows louder.
  section fresh;  // the new section, with the badge: F G Em Am, open hats, a gliding lead
  fresh.chords = new_chords;
  fresh.lead = theme_c;
  fresh.bell = bell_c;
  fresh.bell_volume = 18;
  fresh.pad_volume = 20;
  fresh.kick_volume = 50;
  fresh.hats = fresh.hats_turn = "c.o.c.o.c.o.c.o.";
  fresh.snare = "....x..g....x..g";
  fresh.bass = "R..R..R.R..R..O.";
  play(at[14], fresh);
  section answer = fresh;  // the arpeggio joins
  answer.lead = theme_c2;
  answer.arp = "x.x.x.x.x.x.x.x.";
  answer.pad_volume = 24;
  answer.fx = {};
  play(at[15], answer);
  section climb = answer;  // sixteenths everywhere, and the snare climbs into the climax
  climb.lead = theme_c;
  climb.arp = "xXxXxXxXxXxXxXxX";
  climb.hats = climb.hats_turn = "ccocccocccocccoc";
  climb.pad_volume = 28;
  climb.bass_volume = 36;
  climb.kick_volume = 54;
  climb.ending = last_bar::build;
  play(at[16], climb);

  // The climax: the theme an octave up over the counter-melody, a new bass figure, pads high and full.
  section finale = main;
  finale.lead_transpose = 12;
  finale.arp = "xXxXxXxXxXxXxXxX";
  finale.arp_octave = 4;
  finale.bell = counter_a;
  finale.bell_volume = 22;
  finale.pad_volume = 27;
  finale.pad_octaves = 1;
  finale.bass = "R.RO.ROR.RO.RO.O";
  finale.bass_volume = 50;
  finale.kick_volume = 64;
  finale.lead_volume = 64;
  finale.snare = "....x..g....x.gg";
  finale.hats = "ccCcccCcccCcccCc";
  finale.hats_turn = "cCocccCcccCccCoc";
  finale.fx = "C...............................C";
  play(at[17], finale);
  section finale2 = with_echo(finale, theme_b2, 0, 18);  // the second theme, answered by the bell
  finale2.lead_transpose = 0;
  finale2.chords = turn_chords;
  finale2.ending = last_bar::fill;
  play(at[18], finale2);

  ending(at[19]);
  coda(at[20]);
  tie_pads(at);
  double_in_stereo(at, twin_share);

  s3m_module song;
  song.title = "Vimmelkoor";
  song.channel_pans.assign(pans.begin(), pans.end());
  song.instruments = make_instruments();
  for (const s3m_pattern& pattern : at) {
    const auto same = std::find(song.patterns.begin(), song.patterns.end(), pattern);
    song.orders.push_back(static_cast<uint8_t>(same - song.patterns.begin()));
    if (same == song.patterns.end()) song.patterns.push_back(pattern);
  }
  return song;
}

s3m_module fast_variant(s3m_module song) {
  song.speed = 1;
  song.tempo = 255;
  return song;
}
