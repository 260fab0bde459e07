/*
 * Splits a resource source into its meaningful lines and parses items from one line at a time.
 * ReadSourceLines keeps the file name and 1-based line number with each line, so LineCursor::Fail
 * can prefix every error with "file:line:". A LineCursor holds a reference to its SourceLine,
 * which must outlive it, and an offset at_. Each reader skips spaces and tabs, then moves at_ past
 * what it consumed, so items are read left to right and ExpectEnd confirms nothing is left.
 */
#include "tools/mkres/source_lines.h"

#include <cctype>
#include <fstream>

std::vector<SourceLine> ReadSourceLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ResourceError(path + ": cannot be read");
  std::vector<SourceLine> lines;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Every physical line is counted, skipped ones included, so reported numbers match the editor.
    ++number;
    // Drops the CR of CRLF line ends.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    size_t first = text.find_first_not_of(" \t");
    // A line that is blank or whose first non-blank is # is dropped; a # after other text is not a
    // comment.
    if (first == std::string::npos || text[first] == '#') continue;
    lines.push_back({path, number, text});
  }
  return lines;
}

void LineCursor::Fail(const std::string& what) const {
  throw ResourceError(line_.file + ":" + std::to_string(line_.number) + ": " + what);
}

void LineCursor::SkipBlanks() {
  while (at_ < line_.text.size() && (line_.text[at_] == ' ' || line_.text[at_] == '\t')) ++at_;
}

std::string LineCursor::Word() {
  SkipBlanks();
  size_t start = at_;
  // A word also stops at a quote, so a quoted text may follow it without a blank.
  while (at_ < line_.text.size() && line_.text[at_] != ' ' && line_.text[at_] != '\t' &&
         line_.text[at_] != '"') {
    ++at_;
  }
  if (start == at_) Fail("a word is missing");
  return line_.text.substr(start, at_ - start);
}

uint32_t LineCursor::Number() {
  std::string word = Word();
  size_t used = 0;
  unsigned long long value = 0;
  try {
    // Base 0 accepts decimal, 0x hex and leading-zero octal: "0x40" gives 64, "010" gives 8.
    value = std::stoull(word, &used, 0);
  } catch (const std::exception&) {
    Fail("not a number: " + word);
  }
  // A partial parse such as "12a" fails, as does a leading '-', which stoull would accept and
  // wrap; values beyond 32 bits fail too.
  if (used != word.size() || word[0] == '-' || value > 0xFFFFFFFFull) {
    Fail("not a number: " + word);
  }
  return static_cast<uint32_t>(value);
}

bool LineCursor::NextIsQuote() {
  SkipBlanks();
  return at_ < line_.text.size() && line_.text[at_] == '"';
}

std::string LineCursor::Quoted() {
  if (!NextIsQuote()) Fail("a quoted text is missing");
  ++at_;
  const std::string& s = line_.text;
  std::string out;
  for (;;) {
    if (at_ >= s.size()) Fail("the quoted text has no closing quote");
    char c = s[at_++];
    if (c == '"') return out;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (at_ >= s.size()) Fail("an escape is cut off");
    char e = s[at_++];
    if (e == 'n') {
      out += '\n';
    } else if (e == '"' || e == '\\') {
      out += e;
    } else if (e == 'x' && at_ + 2 <= s.size() && std::isxdigit(static_cast<unsigned char>(s[at_])) &&
               std::isxdigit(static_cast<unsigned char>(s[at_ + 1]))) {
      // The two hex digits become one byte, so "\xE9" gives the single byte 0xE9.
      out += static_cast<char>(std::stoi(s.substr(at_, 2), nullptr, 16));
      at_ += 2;
    } else {
      // A \x with fewer than two hex digits after it also ends here.
      Fail(std::string("unknown escape \\") + e);
    }
  }
}

void LineCursor::ExpectEnd() {
  SkipBlanks();
  if (at_ != line_.text.size()) Fail("unexpected text: " + line_.text.substr(at_));
}
