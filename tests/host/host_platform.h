// Host stand-ins for the stub's file I/O: member data comes from `source`,
// full output buffers go to `written`, and each flush's size is recorded.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/platform.h"

namespace host_io {
struct OutOfMemory {};
extern std::vector<uint8_t> source;
extern size_t source_position;
extern std::vector<uint8_t> written;
extern std::vector<int> flush_sizes;
// Number of allocations that succeed before AllocateZeroed answers null; -1: never fails.
extern int fail_allocation_after;
// Blocks handed out by AllocateZeroed and not yet freed.
extern int live_allocations;

// Makes `input` the current member's data and empties the sink and the buffers.
void Reset(const std::vector<uint8_t>& input);
}  // namespace host_io
