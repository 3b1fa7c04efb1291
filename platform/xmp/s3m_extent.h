// s3m_extent.h: how long an S3M file must be to hold every pattern and sample its header points at.
// The player takes a file cut short in its sample data without complaint, and would play it damaged.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The end of the furthest pattern or sample that the file's header and instruments point at, in
// bytes; nothing when the header itself does not fit in the file (the player refuses those).
std::optional<int64_t> s3m_needed_size(std::span<const uint8_t> file);
