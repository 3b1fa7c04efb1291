// data_file.h: the data file, opened once and read strictly front to back, one byte at a time.
#pragma once

#include <cstdint>
#include <cstdio>

namespace zelto {

// The open data file, from start-up to shutdown.
extern std::FILE* data_file;

// Opens the data file for reading; false when it is missing, unreadable or not a regular file.
bool open_data_file(const char* file_name);

void close_data_file();

// Back to the first byte, for a show that plays again.
void rewind_data_file();

// The next byte; past the end of the file, 255 (the low byte of the end-of-file value).
uint8_t read_data_byte();

}  // namespace zelto
