// The configuration block: the eight configuration strings, each with its NUL,
// as one raw Deflate stream.
#pragma once
#include <array>
#include <string>

#include "tools/sfxpack/bytes.h"

// In block order: default target folder, command, arguments, fourth string
// (unused by the stub), pre-prompt text, caption, about text, info text.
using ConfigurationStrings = std::array<std::string, 8>;

// The sizes the stub accepts: the stored block and its inflated form.
constexpr size_t kMaxStoredConfiguration = 1256;
constexpr size_t kMaxInflatedConfiguration = 4100;

std::string JoinConfigurationStrings(const ConfigurationStrings& strings);
Bytes DeflateRaw(const std::string& data);
