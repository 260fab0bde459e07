// The ConfigurationStrings: the builder's eight texts in the payload's
// configuration block, one raw Deflate stream of NUL-terminated strings.
#pragma once
#include <stdint.h>

constexpr uint32_t kConfigurationBlockRoom = 1256;   // the compressed block, at most
constexpr uint32_t kConfigurationTextRoom = 4100;    // the inflated strings, NULs included
constexpr int kConfigurationStringCount = 8;
constexpr uint32_t kPrePromptSize = 514;

// Where the strings go. Each buffer starts empty; sizes are those of the
// program-wide buffers (the target folder holds at most 260 characters).
struct ConfigurationDestinations {
  char* TargetFolder;      // string 0
  char* Command;           // string 1, 257 bytes
  char* CommandArguments;  // string 2, 257 bytes
  char** PrePrompt;        // string 4: a new zero-filled 514-byte block, or null when empty
  char* Caption;           // string 5, 65 bytes, copied only when UseCaption is set
  char* AboutText;         // string 6, 516 bytes
  char* InfoText;          // string 7, 512 bytes
  int UseCaption;          // OptionFlags bit 0x10
};

enum ConfigurationResult {
  kConfigurationTaken = 0,
  kConfigurationCorrupt = 1,      // the block is refused: the header counts as corrupt
  kConfigurationOutOfMemory = 2,  // a work buffer or the pre-prompt block was not had
};

// Walks length inflated bytes, string by string, and copies them to their
// destinations. Refuses (writing nothing) a text of fewer than eight strings and
// any string longer than its room: a cut folder or command would be another one.
ConfigurationResult TakeConfigurationStrings(const char* text, uint32_t length,
                                             const ConfigurationDestinations& to);

// Inflates a compressed block of length bytes and takes its strings. Refuses a
// block longer than kConfigurationBlockRoom and one that inflates past
// kConfigurationTextRoom.
ConfigurationResult UnpackConfiguration(const uint8_t* block, uint32_t length,
                                        const ConfigurationDestinations& to);

// Reads the configuration block from the program's file into the program-wide
// buffers; a refused or unreadable block ends in HeaderCorrupt.
void LoadConfiguration();
