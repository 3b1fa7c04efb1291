// The contact sheet: every chunk of the data file as a PNG in its own palette, for a person to look at.
#pragma once

#include <string>
#include <vector>

#include "data_file.h"

// Writes one PNG per chunk into `directory` (which must exist), named by chunk number and content, and the
// backdrop with the badge over it.
void write_contact_sheet(const std::vector<data_chunk> &chunks, const std::string &directory);
