// zelto-compose: composes the show's music and writes it as two S3M modules, the song and its
// fast variant (same orders and rows, played as fast as the format allows).
#include <exception>
#include <fstream>
#include <iostream>

#include "tools/compose/s3m_writer.h"
#include "tools/compose/score.h"

namespace {

void write_file(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zelto-compose SONG.s3m FAST.s3m\n";
    return 2;
  }
  try {
    const s3m_module song = compose_song();
    write_file(argv[1], s3m_file_bytes(song));
    write_file(argv[2], s3m_file_bytes(fast_variant(song)));
  } catch (const std::exception& e) {
    std::cerr << "zelto-compose: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
