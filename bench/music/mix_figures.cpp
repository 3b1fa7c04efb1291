// mix_figures: the figures behind how the song sounds, from the composer's own song rendered through the
// player. Per position: loudness (K-weighted and gated as EBU R 128, by libebur128), left/right balance and
// correlation. Then each part alone: its loudness in the groove, its balance and its raw power; the pad's
// deepest drop at a chord change; the climax's lead against its pad; the closed hat's decay; the last
// chord's ring at the end of position 19; the lead and pad loops' level swing.
// Usage: mix_figures [FOLDER]   (FOLDER, default the current one, takes the solo renders' modules)
#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/module_render.h"
#include "tools/compose/instruments.h"
#include "tools/compose/parts.h"
#include "tools/compose/s3m_writer.h"
#include "tools/compose/score.h"

namespace {

constexpr int rate = 44100;
constexpr int rows_per_position = 64;
constexpr int positions = 20;  // those the show plays

double decibels(double power_ratio) { return 10 * std::log10(std::max(power_ratio, 1e-12)); }

// A stretch of the rendering: one stereo frame range.
struct span {
  int64_t from;
  int64_t to;
};

int64_t row_frame(const module_rendering& sound, int position, int row) {
  const auto index = static_cast<size_t>(position * rows_per_position + row);
  return index < sound.rows.size() ? sound.rows[index].frame : static_cast<int64_t>(sound.pcm.size() / 2);
}

span position_span(const module_rendering& sound, int position) {
  return {row_frame(sound, position, 0), row_frame(sound, position + 1, 0)};
}

// Integrated loudness of the spans taken together, in LUFS (-70 or below for silence).
double loudness(const module_rendering& sound, const std::vector<span>& spans) {
  const std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state(
      ebur128_init(2, rate, EBUR128_MODE_I), [](ebur128_state* s) { ebur128_destroy(&s); });
  for (const span& s : spans)
    ebur128_add_frames_short(state.get(), sound.pcm.data() + 2 * s.from, static_cast<size_t>(s.to - s.from));
  double lufs = -HUGE_VAL;
  ebur128_loudness_global(state.get(), &lufs);
  return std::max(lufs, -99.0);
}

struct stereo_figures {
  double balance;  // left over right, dB
  double correlation;
};

stereo_figures stereo(const module_rendering& sound, const std::vector<span>& spans) {
  double l = 0, r = 0, ll = 0, rr = 0, lr = 0, n = 0;
  for (const span& s : spans)
    for (int64_t i = s.from; i < s.to; ++i) {
      const double a = sound.pcm[static_cast<size_t>(2 * i)], b = sound.pcm[static_cast<size_t>(2 * i + 1)];
      l += a, r += b, ll += a * a, rr += b * b, lr += a * b;
      n += 1;
    }
  const double cov = lr / n - l / n * r / n;
  const double var = std::sqrt((ll / n - l / n * l / n) * (rr / n - r / n * r / n));
  return {decibels(ll / std::max(rr, 1e-9)), var > 0 ? cov / var : 1.0};
}

// Mean square of the mid signal ((left + right) / 2) from `from` for `frames`, full scale 1.
double mid_power(const module_rendering& sound, int64_t from, int64_t frames) {
  double sum = 0;
  for (int64_t i = from; i < from + frames; ++i) {
    const double m =
        (sound.pcm[static_cast<size_t>(2 * i)] + sound.pcm[static_cast<size_t>(2 * i + 1)]) / 65536.0;
    sum += m * m;
  }
  return sum / static_cast<double>(frames);
}

void write_module(const std::string& path, const s3m_module& module) {
  const std::vector<uint8_t> bytes = s3m_file_bytes(module);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// `song` rendered into `sound`; returns what went wrong, if anything.
std::string render(const s3m_module& song, const std::string& folder, module_rendering& sound) {
  const std::string path = folder + "/mix_figures_song.s3m";
  write_module(path, song);
  const std::string error = render_module(path, rate, sound);
  std::remove(path.c_str());
  return error;
}

// The song with every channel but those in `keep` silenced.
s3m_module solo(const s3m_module& song, const std::vector<int>& keep) {
  s3m_module alone = song;
  for (s3m_pattern& pattern : alone.patterns)
    for (s3m_row& row : pattern)
      for (int c = 0; c < channel_count; ++c)
        if (std::find(keep.begin(), keep.end(), c) == keep.end()) row[static_cast<size_t>(c)] = s3m_event{};
  return alone;
}

// A part of the mix and the channels it sounds on: the centre's parts play on two, with their twins.
struct part {
  const char* name;
  std::vector<int> channels;
};

std::vector<part> parts_of_the_mix() {
  std::vector<part> parts = {
      {"kick", {ch_kick}},       {"snare", {ch_snare}},     {"hats", {ch_hats}},         {"bass", {ch_bass}},
      {"pad low", {ch_pad_low}}, {"pad mid", {ch_pad_mid}}, {"pad high", {ch_pad_high}}, {"lead", {ch_lead}},
      {"arpeggio", {ch_arp}},    {"bell", {ch_bell}},       {"effects", {ch_fx}}};
  for (const stereo_twin& pair : stereo_twins)
    for (part& p : parts)
      if (p.channels.front() == pair.channel) p.channels.push_back(pair.twin);
  return parts;
}

// Level swing across a sample's loop: the spread of its RMS in windows of about 25 ms.
double loop_swing(const s3m_instrument& ins) {
  const int window = static_cast<int>(ins.c4_speed / 40);
  double low = 1e30, high = 0;
  for (uint32_t w = ins.loop_start; w + static_cast<uint32_t>(window) <= ins.loop_end; w += window) {
    double sum = 0;
    for (int i = 0; i < window; ++i) sum += std::pow(ins.pcm[w + static_cast<uint32_t>(i)] / 32768.0, 2);
    low = std::min(low, sum);
    high = std::max(high, sum);
  }
  return decibels(high / low);
}

// A one-shot's level `ms` after its start against its loudest moment, both in 5 ms windows.
double level_after(const s3m_instrument& ins, double ms) {
  const auto window = static_cast<size_t>(ins.c4_speed / 200);
  const auto power_at = [&](size_t from) {
    double sum = 0;
    for (size_t i = from; i < from + window && i < ins.pcm.size(); ++i)
      sum += std::pow(ins.pcm[i] / 32768.0, 2);
    return sum;
  };
  double loudest = 0;
  for (size_t w = 0; w + window <= ins.pcm.size(); w += window / 4) loudest = std::max(loudest, power_at(w));
  return decibels(power_at(static_cast<size_t>(ms / 1000 * ins.c4_speed)) / loudest);
}

// The pad alone at every row where one of its voices is struck again: its level over the 0.2 s before
// against its quietest 20 ms in the 0.5 s after. The deepest such drop, and where it is.
struct pad_drop {
  double db = 0;
  int position = 0, row = 0;
};

pad_drop deepest_pad_drop(const s3m_module& song, const module_rendering& pads) {
  pad_drop deepest;
  const int64_t before = rate / 5, after = rate / 2, window = rate / 50;
  for (int p = 0; p < positions; ++p) {
    const s3m_pattern& pattern = song.patterns[song.orders[static_cast<size_t>(p)]];
    for (int row = 0; row < rows_per_position; ++row) {
      const s3m_row& events = pattern[static_cast<size_t>(row)];
      if (std::none_of(events.begin() + ch_pad_low, events.begin() + ch_pad_high + 1,
                       [](const s3m_event& e) { return e.note < s3m_note_off; }))
        continue;
      const int64_t at = row_frame(pads, p, row);
      if (at < before) continue;
      const double level = mid_power(pads, at - before, before);
      if (decibels(level) < -60) continue;  // nothing sounded before: an entry, not a change
      double quietest = level;
      for (int64_t w = at; w + window <= at + after; w += window / 2)
        quietest = std::min(quietest, mid_power(pads, w, window));
      if (decibels(level / quietest) > deepest.db) deepest = {decibels(level / quietest), p, row};
    }
  }
  return deepest;
}

std::vector<span> spans_of(const module_rendering& sound, std::initializer_list<int> list) {
  std::vector<span> spans;
  for (int p : list) spans.push_back(position_span(sound, p));
  return spans;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: mix_figures [FOLDER]\n");
    return 2;
  }
  const std::string folder = argc == 2 ? argv[1] : ".";
  const s3m_module song = compose_song();
  const std::vector<part> mix = parts_of_the_mix();
  std::vector<module_rendering> parts(mix.size());
  module_rendering whole, pads;
  std::string error = render(song, folder, whole);
  if (error.empty()) error = render(solo(song, {ch_pad_low, ch_pad_mid, ch_pad_high}), folder, pads);
  for (size_t i = 0; i < mix.size() && error.empty(); ++i)
    error = render(solo(song, mix[i].channels), folder, parts[i]);
  if (!error.empty()) {
    std::fprintf(stderr, "mix_figures: %s\n", error.c_str());
    return 1;
  }

  double peak = 0;
  for (int16_t v : whole.pcm) peak = std::max(peak, std::fabs(v / 32768.0));
  std::printf("peak %.1f dBFS\n", 20 * std::log10(peak));
  std::printf("position  loudness LUFS  balance L-R dB  correlation\n");
  std::vector<double> lufs(positions);
  for (int p = 0; p < positions; ++p) {
    const std::vector<span> s = {position_span(whole, p)};
    lufs[static_cast<size_t>(p)] = loudness(whole, s);
    const stereo_figures f = stereo(whole, s);
    std::printf("%8d  %13.1f  %14.1f  %11.2f\n", p, lufs[static_cast<size_t>(p)], f.balance, f.correlation);
  }
  std::printf("intro: positions 0-2 at most %.1f LUFS; position 4 %+.1f LU over position 3\n",
              std::max({lufs[0], lufs[1], lufs[2]}), lufs[4] - lufs[3]);
  for (const auto& [first, last] : {std::pair{4, 7}, {9, 10}, {12, 19}}) {
    std::vector<span> s;
    for (int p = first; p <= last; ++p) s.push_back(position_span(whole, p));
    std::printf("correlation over positions %d-%d: %.2f\n", first, last, stereo(whole, s).correlation);
  }

  std::printf(
      "each part alone over the groove (positions 4-7, 9-10, 12-19): LUFS, balance L-R dB, raw mid power "
      "dBFS\n");
  std::vector<double> groove(mix.size());
  for (size_t c = 0; c < mix.size(); ++c) {
    const module_rendering& alone = parts[c];
    const std::vector<span> s = spans_of(alone, {4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19});
    groove[c] = loudness(alone, s);
    double raw = 0;
    for (const span& x : s) raw += mid_power(alone, x.from, x.to - x.from) / static_cast<double>(s.size());
    std::printf("  %-9s %6.1f  %+5.1f  %6.1f\n", mix[c].name, groove[c],
                stereo(alone, {{0, static_cast<int64_t>(alone.pcm.size() / 2)}}).balance, decibels(raw));
  }
  std::printf("snare %+.1f LU over the hats\n", groove[ch_snare] - groove[ch_hats]);

  const pad_drop drop = deepest_pad_drop(song, pads);
  std::printf("pad alone: deepest drop at a chord change %.1f dB (position %d, row %d)\n", drop.db,
              drop.position, drop.row);
  const double climax_lead = loudness(parts[ch_lead], spans_of(parts[ch_lead], {17, 18}));
  const double climax_pad = loudness(pads, spans_of(pads, {17, 18}));
  std::printf("climax (17-18): lead %.1f LUFS, pad %.1f LUFS, lead %+.1f LU from the pad\n", climax_lead,
              climax_pad, climax_lead - climax_pad);

  int last_chord_row = -1;
  const s3m_pattern& last_pattern = song.patterns[song.orders[19]];
  for (int row = 0; row < rows_per_position; ++row)
    if (last_pattern[static_cast<size_t>(row)][ch_pad_low].note < s3m_note_off) last_chord_row = row;
  const int64_t row_63 = row_frame(whole, 19, 63);
  std::printf("last chord struck at position 19 row %d; its level in row 63 %.1f dBFS\n", last_chord_row,
              decibels(mid_power(whole, row_63, row_frame(whole, 20, 0) - row_63)));

  const std::vector<s3m_instrument> instruments = make_instruments();
  std::printf("closed hat at 50 ms: %.1f dB from its peak\n",
              level_after(instruments[ins_closed_hat - 1], 50));
  std::printf("loop level swing: lead %.1f dB, pad %.1f dB\n", loop_swing(instruments[ins_lead - 1]),
              loop_swing(instruments[ins_pad - 1]));
  return 0;
}
