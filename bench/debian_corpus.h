// The benchmark's real corpus, built at run time from files that a Debian machine
// has: licence and copyright texts, man pages, x86-64 code, Wine's 32-bit DLLs and
// already-compressed .gz files. An input whose files are missing is replaced by
// generated data of the same kind, and its name says so.
#pragma once
#include <vector>

#include "bench/peer_comparison.h"

std::vector<BenchInput> BuildDebianCorpus();
