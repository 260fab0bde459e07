// Reading the line-based resource sources: lines, words, numbers and quoted texts.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A fault in a source or a broken limit; the message names the place.
struct ResourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One meaningful line of a source: blank lines and # comments are dropped.
struct SourceLine {
  std::string file;
  int number;
  std::string text;
};

std::vector<SourceLine> ReadSourceLines(const std::string& path);

// Walks over one line; every read skips the blanks in front of its item.
class LineCursor {
 public:
  explicit LineCursor(const SourceLine& line) : line_(line) {}
  std::string Word();
  uint32_t Number();
  // A quoted text with the escapes \n, \" , \\ and \xHH; the bytes as written.
  std::string Quoted();
  bool NextIsQuote();
  void ExpectEnd();
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  void SkipBlanks();
  const SourceLine& line_;
  size_t at_ = 0;
};
