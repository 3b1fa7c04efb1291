// program_version.h: the version the programs print for --version, made by the build.
#pragma once

namespace zelto {

// The project's version, followed by " (git REVISION)" when it was built from a checkout.
const char* program_version();

}  // namespace zelto
