// The message texts source: "<number> "<text>"" lines for every number 0 to 52.
#pragma once
#include <string>
#include <vector>

// The texts in number order, as OEM bytes without their NULs.
std::vector<std::string> ReadMessageTexts(const std::string& path);
