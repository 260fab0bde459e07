// Generated stand-ins for the real corpus: text-like and executable-like data made
// from a fixed seed, used when a machine lacks the files the corpus is built from.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

std::vector<uint8_t> GeneratedText(size_t size);
std::vector<uint8_t> GeneratedBinary(size_t size);
// Bytes that deflate cannot shrink, as already-compressed files are.
std::vector<uint8_t> GeneratedNoise(size_t size);
