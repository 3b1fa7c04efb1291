// module_player.cpp: libxmp's loading, with its error codes turned into plain messages,
// and its frame-by-frame player.
#include "platform/xmp/module_player.h"

#include <xmp.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/xmp/module_file.h"

namespace zelto::xmp {

namespace {

// What libxmp's player name for the S3M format starts with.
constexpr std::string_view s3m_type = "Scream Tracker 3";

std::string load_failure(const char* file_name, int code, int saved_errno) {
  const std::string file = std::string("\"") + file_name + "\"";
  switch (code) {
    case -XMP_ERROR_SYSTEM:
      return "Cannot read module " + file + ": " + std::strerror(saved_errno);
    case -XMP_ERROR_FORMAT:
      return "Module " + file + " is not in a format the player knows";
    case -XMP_ERROR_LOAD:
      return "Module " + file + " is damaged or cut short";
    case -XMP_ERROR_DEPACK:
      return "Module " + file + " is packed in a way the player cannot unpack";
    default:
      return "Cannot load module " + file + " (player error " + std::to_string(-code) + ")";
  }
}

// Empty for an S3M module; else what format it is in.
std::string other_format(const char* file_name, const xmp_test_info& test) {
  if (std::string_view(test.type).substr(0, s3m_type.size()) == s3m_type) return {};
  return std::string("Module \"") + file_name + "\" is not an S3M module (it is " + test.type + ")";
}

// A module the player cannot read whole: cut short, with how much when its header says.
std::string damaged(const char* file_name, const module_file& file) {
  std::string message = std::string("Module \"") + file_name + "\" is damaged or cut short";
  if (file.needed && *file.needed > file.size) {
    message += ": it holds " + std::to_string(file.size) + " bytes of the " + std::to_string(*file.needed) +
               " its patterns and samples take";
  }
  return message;
}

int xmp_format_flags(const output_format& format) {
  int flags = 0;
  if (format.channels == 1) flags |= XMP_FORMAT_MONO;
  if (format.bits == 8) flags |= XMP_FORMAT_8BIT | XMP_FORMAT_UNSIGNED;
  return flags;
}

}  // namespace

module_player::module_player() : context_(xmp_create_context()) {}

module_player::~module_player() {
  stop();
  if (loaded_) xmp_release_module(context_);
  xmp_free_context(context_);
}

std::string module_player::load(const char* file_name) {
  const module_file file = read_module_file(file_name);
  if (!file.error.empty()) return std::string("Cannot read module \"") + file_name + "\": " + file.error;
  const std::string refusal = file.s3m ? load_s3m(file_name, file) : load_by_name(file_name);
  if (!refusal.empty()) return refusal;
  loaded_ = true;
  // The player drops order entries that name no pattern; with none left it would mix nothing, for ever.
  xmp_module_info info{};
  xmp_get_module_info(context_, &info);
  if (info.mod->len == 0) return std::string("Module \"") + file_name + "\" has no pattern in its order list";
  return {};
}

std::string module_player::load_s3m(const char* file_name, const module_file& file) {
  // The player looks at no file this short; with a whole S3M header, it was cut short.
  if (!file.needed || file.size < smallest_module) return damaged(file_name, file);
  const long size = static_cast<long>(file.bytes.size());
  xmp_test_info test{};
  int code = xmp_test_module_from_memory(file.bytes.data(), size, &test);
  if (code == -XMP_ERROR_LOAD) return damaged(file_name, file);
  if (code != 0) return load_failure(file_name, code, 0);
  if (std::string other = other_format(file_name, test); !other.empty()) return other;
  code = xmp_load_module_from_memory(context_, file.bytes.data(), size);
  if (code == -XMP_ERROR_LOAD) return damaged(file_name, file);
  if (code != 0) return load_failure(file_name, code, 0);
  return {};
}

std::string module_player::load_by_name(const char* file_name) {
  xmp_test_info test{};
  errno = 0;
  int code = xmp_test_module(file_name, &test);
  if (code != 0) return load_failure(file_name, code, errno);
  if (std::string other = other_format(file_name, test); !other.empty()) return other;
  // What is left is an S3M module in a packed file, which the player unpacks from the file itself.
  errno = 0;
  code = xmp_load_module(context_, file_name);
  if (code != 0) return load_failure(file_name, code, errno);
  return {};
}

module_summary module_player::summary() const {
  xmp_module_info info{};
  xmp_get_module_info(context_, &info);
  const xmp_module& m = *info.mod;
  module_summary summary;
  summary.title = m.name;
  summary.format = m.type;
  summary.channels = m.chn;
  summary.instruments = m.ins;
  summary.order_patterns.assign(m.xxo, m.xxo + m.len);
  for (int p = 0; p < m.pat; ++p) summary.pattern_rows.push_back(m.xxp[p]->rows);
  summary.duration_ms = info.num_sequences > 0 ? info.seq_data[0].duration : 0;
  return summary;
}

std::string module_player::start(const output_format& format, int16_t position) {
  if (!loaded_) return "No module is loaded";
  stop();
  int code = xmp_start_player(context_, format.rate, xmp_format_flags(format));
  if (code == 0 && position != 0) {
    if (xmp_set_position(context_, position) < 0) {
      xmp_end_player(context_);
      return "The song has no order position " + std::to_string(position);
    }
  }
  if (code != 0) {
    return "Cannot play at " + std::to_string(format.rate) + " Hz, " + std::to_string(format.bits) +
           " bits, " + std::to_string(format.channels) + " channels (player error " + std::to_string(-code) +
           ")";
  }
  format_ = format;
  started_ = true;
  return {};
}

mixed_tick module_player::render_tick() {
  // The player loops by itself; should it ever report the song's end, it starts over.
  if (xmp_play_frame(context_) != 0) {
    xmp_restart_module(context_);
    xmp_play_frame(context_);
  }
  xmp_frame_info info;
  xmp_get_frame_info(context_, &info);
  return {static_cast<const uint8_t*>(info.buffer),
          info.buffer_size / format_.frame_bytes(),
          static_cast<int16_t>(info.pos),
          static_cast<int16_t>(info.row),
          info.frame == 0,
          info.loop_count};
}

void module_player::stop() {
  if (!started_) return;
  xmp_end_player(context_);
  started_ = false;
}

}  // namespace zelto::xmp
