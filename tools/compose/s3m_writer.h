// s3m_writer.h: stores an s3m_module as a Scream Tracker 3 module file, byte for byte deterministic.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/compose/s3m_module.h"

// The file's bytes: header, order list (ended by the end marker, padded to an even length),
// parapointers, default panning, instrument headers, packed patterns and unsigned 16-bit
// sample data, every block starting on a 16-byte boundary as parapointers require.
// Throws std::invalid_argument for a module the format cannot hold.
std::vector<uint8_t> s3m_file_bytes(const s3m_module& module);
