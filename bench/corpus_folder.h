// The corpus as files, so that the 32-bit benchmark under Wine measures the very
// inputs the host benchmark built: an index (one input a line: compressible flag,
// file name, input name) and one file per input.
#pragma once
#include <string>
#include <vector>

#include "bench/peer_comparison.h"

// Both return false, with a message on stderr, when a file cannot be written or read.
bool SaveCorpus(const std::string& folder, const std::vector<BenchInput>& inputs);
bool LoadCorpus(const std::string& folder, std::vector<BenchInput>* inputs);
