#pragma once

// The entry point of a fuzz target, called by libFuzzer or by the replay of
// its saved corpus (FuzzReplay.cpp).

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
