// module_file.h: a module file read for the player: opened without blocking, taken only when it is
// a regular file, and an S3M module read only as far as its header, patterns and samples reach.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelto::xmp {

// The player looks at no file shorter than this.
inline constexpr int64_t smallest_module = 256;

struct module_file {
  std::string error;              // why it cannot be read ("No such file or directory"), or empty
  int64_t size = 0;               // the file's size in bytes
  bool s3m = false;               // it holds the S3M magic, perhaps in a header cut short
  std::optional<int64_t> needed;  // where its furthest pattern or sample ends, when its header says
  std::vector<uint8_t> bytes;     // the file's start, as far as the module reaches; sample data
                                  // the file was cut short in made up as silence
};

// Reads the file; other formats than S3M are left to the player to read by name.
module_file read_module_file(const char* file_name);

}  // namespace zelto::xmp
