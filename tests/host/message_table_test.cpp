// The message table: the loader's soundness check, the table that the build
// generates from resources/, and the generator's refusal of broken sources.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/built_in_resources.h"
#include "core/extraction_state.h"
#include "core/member_data.h"
#include "core/message_table_check.h"
#include "decoder/inflate.h"

namespace {

// ---- the soundness check on small synthetic tables ----

struct SyntheticTable {
  // All-zero offset table and block of the loader's sizes; `produced` stands for the number of
  // bytes the inflater reports.
  std::vector<uint8_t> offsets = std::vector<uint8_t>(kOffsetTableSize, 0);
  std::vector<uint8_t> block = std::vector<uint8_t>(kMessageBlockSize, 0);
  uint32_t produced = 0;

  // Stores `value` little-endian in entry `number`: 0x1234 in entry 2 puts 34 12 00 00 at bytes 8
  // to 11.
  void SetOffset(int number, uint32_t value) {
    for (int k = 0; k < 4; ++k) offsets[4 * number + k] = static_cast<uint8_t>(value >> (8 * k));
  }
  // Texts "t0".."t52" back to back, then a template of `templateSize` bytes of 0x11.
  static SyntheticTable Sound(uint32_t textPadding = 0, uint32_t templateSize = 100) {
    SyntheticTable t;
    uint32_t at = 0;
    for (int n = 0; n < kMessageTextCount; ++n) {
      t.SetOffset(n, at);
      std::string text(1, 't');
      text += std::to_string(n);
      // Only text 0 gets the padding, which moves every later text and the template up by
      // `textPadding` bytes.
      text.append(n == 0 ? textPadding : 0, 'x');
      // Copies the text with its NUL, so the texts lie back to back with one terminator between
      // them.
      std::memcpy(t.block.data() + at, text.c_str(), text.size() + 1);
      at += static_cast<uint32_t>(text.size() + 1);
    }
    // The template entry points right after the last text's NUL, which is the layout the generated
    // table has.
    t.SetOffset(kMainDialogEntry, at);
    std::memset(t.block.data() + at, 0x11, templateSize);
    // Produced ends exactly at the template's end, so the template lies wholly inside the inflated
    // bytes.
    t.produced = at + templateSize;
    return t;
  }
  // MessageTableIsSound answers 1 for a sound table and 0 otherwise, judged from the offsets, the
  // block and the produced count.
  int Check() const { return MessageTableIsSound(offsets.data(), block.data(), produced); }
};

TEST(MessageTableCheck, AcceptsAWellFormedTable) {
  EXPECT_EQ(SyntheticTable::Sound().Check(), 1);
  // The template may start as late as 1024 bytes before the block's end.
  SyntheticTable late = SyntheticTable::Sound();
  // textEnd is where the unpadded texts end; padding text 0 by the gap moves the template to
  // kMessageBlockSize - kMainDialogCopySize, the last start from which a copy of that size stays
  // in the block.
  uint32_t textEnd = MessageTableOffset(late.offsets.data(), kMainDialogEntry);
  // A 10-byte template keeps the produced count small, so only the template's start is at the
  // limit.
  late = SyntheticTable::Sound(kMessageBlockSize - kMainDialogCopySize - textEnd, 10);
  EXPECT_EQ(MessageTableOffset(late.offsets.data(), kMainDialogEntry), 4400u);
  EXPECT_EQ(late.Check(), 1);
}

TEST(MessageTableCheck, RefusesEveryBrokenLayout) {
  struct Case {
    const char* what;
    void (*breakIt)(SyntheticTable&);
  };
  // Each case breaks one rule of an otherwise sound table, and the check must answer 0.
  const Case cases[] = {
      {"inflated past the guard bytes", [](SyntheticTable& t) { t.produced = kMessageInflateRoom + 1; }},
      {"template offset 0", [](SyntheticTable& t) { t.SetOffset(kMainDialogEntry, 0); }},
      {"template not produced", [](SyntheticTable& t) {
         // The template would start exactly where the inflated bytes end, with none of it
         // produced.
         t.SetOffset(kMainDialogEntry, t.produced);
       }},
      {"template beyond the inflated bytes", [](SyntheticTable& t) {
         // A start near the top of the 32-bit range, where adding any length of 16 or more wraps
         // past 2^32.
         t.SetOffset(kMainDialogEntry, 0xFFFFFFF0u);
       }},
      {"template copy leaves the block", [](SyntheticTable& t) {
         // Produced is set to the whole room so that only the block limit is broken, by one byte.
         t.produced = kMessageInflateRoom;
         t.SetOffset(kMainDialogEntry, kMessageBlockSize - kMainDialogCopySize + 1);
       }},
      {"text offset at the template", [](SyntheticTable& t) {
         // Texts must lie before the template; text 7 is pointed at its first byte.
         t.SetOffset(7, MessageTableOffset(t.offsets.data(), kMainDialogEntry));
       }},
      {"text offset far outside", [](SyntheticTable& t) { t.SetOffset(52, 0x80000000u); }},
      {"last text without its NUL", [](SyntheticTable& t) {
         // The byte before the template is text 52's NUL; replacing it lets the last text run on
         // into the template bytes.
         uint32_t end = MessageTableOffset(t.offsets.data(), kMainDialogEntry);
         t.block[end - 1] = 'x';
       }},
  };
  // A fresh sound table per case, so each case breaks only its own rule.
  for (const Case& c : cases) {
    SyntheticTable table = SyntheticTable::Sound();
    c.breakIt(table);
    EXPECT_EQ(table.Check(), 0) << c.what;
  }
}

// ---- the generated table ----

uint32_t Offset(int number) { return MessageTableOffset(MessageTableStored, number); }

// Inflates a raw deflate stream (window bits -15: no zlib header or trailer) in one Z_FINISH call
// into a 64 KiB buffer. The stream must end there with all input used, and the buffer is cut to
// total_out.
std::vector<uint8_t> ZlibInflate(const uint8_t* stream, uint32_t length) {
  std::vector<uint8_t> out(1 << 16);
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
  z.next_in = const_cast<Bytef*>(stream);
  z.avail_in = length;
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  EXPECT_EQ(z.avail_in, 0u) << "one stream, nothing after it";
  out.resize(z.total_out);
  inflateEnd(&z);
  return out;
}

std::vector<uint8_t> InflatedTable() {
  // The stored table is the offset table followed by the deflated message block.
  return ZlibInflate(MessageTableStored + kOffsetTableSize, MessageTableStoredSize - kOffsetTableSize);
}

// The fixed start of message 27; its remaining tail is compared as its own string.
const char kMessage27Start[] =
    "Tarvel not found on your system.\n\nTarvel is an award-winning Windows archive utility that "
    "brings the convenience of Windows to the use of Zip files.  Tarvel features built-in ZIP and "
    "UNZIP and an easy to use drag-and-drop interface.  Fully functional evaluation versions of "
    "Tarvel are available from the Tarvel web site: ";

struct QuotedText {
  int number;
  const char* text;
};
// Texts checked word for word; numbers left out are checked only for their layout by the next
// test.
const QuotedText kQuotedTexts[] = {
    {0, "This is an incomplete self-extractor;\nplease re-create the file and try again."},
    {1, "Please insert disk %d in drive %s."},
    {4, "The disk in the drive appears to be\nmissing or has an incorrect label.\nInsert disk number %d."},
    {5, "No password specified"},
    {6, "Incorrect password specified"},
    {7, "NOAUTO"},
    {8, "Setup"},
    {9, "AUTO"},
    {10, "This 32-bit self-extracting Zip file requires Windows 95, 98, NT, or 2000."},
    {11, "Abort unzip operation?"},
    {13, "Unzip Aborted"},
    {14, "Error %d running command %s"},
    {15, "Error changing to \"Unzip To\" folder"},
    {16, "File %s already exists.  Overwrite file?"},
    {17, "No folder specified."},
    {21, "%d file(s) unzipped successfully"},
    {22, "To unzip all files in %s to the specified folder press the Unzip button."},
    {25, "When &done unzipping open: "},
    {28, "Can't create output file: %s"},
    {29, "Unsupported compression method"},
    {30, "ZIP damaged: file %s: Bad CRC %08lx (should be %08lx).  Possible cause: file transfer error."},
    {31, "Invalid ZIP header.  Possible cause: file transfer error."},
    {32, "Could not create \"%s\" - unzip operation cancelled."},
    {34, "Unzipping %s"},
    {35, "Error writing to %s.  Possible cause: disk full."},
    {36, "Error reading %s.  Possible cause: bad disk or file transfer error."},
    {37, "I/O error on file.  Possible cause: file transfer error."},
    {38, "To unzip all files in %s press the \"Unzip\" button. Files will be unzipped to the folder "
         "specified in the \"Unzip To Folder\" field. This folder will be created if it does not "
         "exist.\n\nYou can also unzip this file with a standard zip utility like Tarvel."},
    {39, "Zip file is damaged, truncated, or has been changed since it was created.   If you "
         "downloaded this file, try downloading again."},
    {45, "Drive %s is not a valid drive, unzip operation cancelled."},
    {46, "Cannot use command file %s\nWindows does not have a program associated to run with it."},
    {48, "Unzip to Folder:"},
    {49, "TEMP"},
    {50, "Zip file contains filenames longer than are allowed by\nWindows. Tarvel Self-Extractor "
         "cannot process this\nZip file."},
    {51, "this self-extractor file"},
    {52, "The selected folder contains unsupported\ncharacters, please choose a different folder."},
};

TEST(GeneratedMessageTable, EveryQuotedTextRoundTrips) {
  std::vector<uint8_t> inflated = InflatedTable();
  for (const QuotedText& q : kQuotedTexts) {
    // The offset must fall inside the inflated bytes before a C string is read there.
    ASSERT_LT(Offset(q.number), inflated.size());
    EXPECT_STREQ(reinterpret_cast<const char*>(inflated.data() + Offset(q.number)), q.text)
        << "message " << q.number;
  }
  std::string m27 = reinterpret_cast<const char*>(inflated.data() + Offset(27));
  // The message must be longer than its fixed start, so the tail compared below is not empty.
  ASSERT_GT(m27.size(), sizeof(kMessage27Start) - 1);
  EXPECT_EQ(m27.substr(0, sizeof(kMessage27Start) - 1), kMessage27Start);
  EXPECT_EQ(m27.substr(sizeof(kMessage27Start) - 1), "https://www.tarvel.example/");
}

TEST(GeneratedMessageTable, TextsAreBackToBackAndTheTemplateFollowsText52) {
  std::vector<uint8_t> inflated = InflatedTable();
  // Texts begin at the block's start; each next entry must equal this one plus its length and its
  // NUL.
  EXPECT_EQ(Offset(0), 0u);
  for (int n = 0; n < kMessageTextCount; ++n) {
    const char* text = reinterpret_cast<const char*>(inflated.data() + Offset(n));
    std::string s(text);
    EXPECT_FALSE(s.empty()) << "message " << n;
    // Line breaks are LF only, with no carriage return in any text.
    EXPECT_EQ(s.find('\r'), std::string::npos) << "message " << n;
    // For n = 52 this reads the entry after the last text, so whatever that entry points to must
    // start right after text 52's NUL.
    EXPECT_EQ(Offset(n + 1), Offset(n) + s.size() + 1) << "message " << n;
  }
  // The main dialog template (642 bytes and 8 zero bytes) closes the stream.
  EXPECT_EQ(inflated.size() - Offset(kMainDialogEntry), 650u);
  // The generated table goes through the loader's own check after being copied into a zeroed block
  // of the loader's size.
  EXPECT_LE(inflated.size(), kMessageInflateRoom);
  std::vector<uint8_t> block(kMessageBlockSize, 0);
  std::copy(inflated.begin(), inflated.end(), block.begin());
  EXPECT_EQ(MessageTableIsSound(MessageTableStored, block.data(),
                                static_cast<uint32_t>(inflated.size())), 1);
}

// A reader of classic dialog templates, enough to compare them with the sources.
struct TemplateReader {
  const std::vector<uint8_t>& bytes;
  // Align() rounds the offset from `start` up to a multiple of 4, so a template inside a larger
  // buffer aligns from its own first byte.
  size_t start;  // alignment counts from the template's first byte
  size_t at;
  // Little-endian 16-bit read that advances `at` by 2.
  uint16_t Word() { at += 2; return static_cast<uint16_t>(bytes[at - 2] | bytes[at - 1] << 8); }
  // Low word first, then the high word.
  uint32_t DoubleWord() { uint32_t low = Word(); return low | static_cast<uint32_t>(Word()) << 16; }
  // Reads 16-bit units up to a zero unit, keeping only the low byte of each; enough for ASCII
  // text.
  std::string Text() {
    std::string s;
    for (uint16_t c; (c = Word()) != 0;) s += static_cast<char>(c);
    return s;
  }
  // With start 100 and at 106: 100 + ((6 + 3) & ~3) = 108.
  void Align() { at = start + ((at - start + 3) & ~size_t{3}); }
};

struct ExpectedControl {
  uint16_t id;
  const char* className;  // ordinal as "#128" etc., else the name
  const char* text;
  uint32_t style;
  int16_t x, y, cx, cy;
};

void ExpectTemplate(const std::vector<uint8_t>& bytes, size_t start, const char* title,
                    const int16_t (&geometry)[4], const std::vector<ExpectedControl>& controls,
                    size_t expectedLength) {
  TemplateReader r{bytes, start, start};
  // Header order: style, extended style, control count, four geometry words, menu, class, title,
  // point size and font name.
  EXPECT_EQ(r.DoubleWord(), 0x90C800C4u);
  EXPECT_EQ(r.DoubleWord(), 0u);
  EXPECT_EQ(r.Word(), controls.size());
  for (int16_t g : geometry) EXPECT_EQ(static_cast<int16_t>(r.Word()), g);
  EXPECT_EQ(r.Word(), 0u) << "no menu";
  EXPECT_EQ(r.Word(), 0u) << "standard class";
  EXPECT_EQ(r.Text(), title);
  EXPECT_EQ(r.Word(), 8u);
  EXPECT_EQ(r.Text(), "MS Sans Serif");
  for (const ExpectedControl& c : controls) {
    // Every control item starts on a 4-byte boundary counted from the template's start.
    r.Align();
    EXPECT_EQ(r.DoubleWord(), c.style) << c.id;
    EXPECT_EQ(r.DoubleWord(), 0u) << c.id;
    EXPECT_EQ(static_cast<int16_t>(r.Word()), c.x) << c.id;
    EXPECT_EQ(static_cast<int16_t>(r.Word()), c.y) << c.id;
    EXPECT_EQ(static_cast<int16_t>(r.Word()), c.cx) << c.id;
    EXPECT_EQ(static_cast<int16_t>(r.Word()), c.cy) << c.id;
    EXPECT_EQ(r.Word(), c.id);
    std::string className;
    // A leading 0xFFFF word marks a class given by number, read as the next word and written "#n";
    // otherwise the class is a zero-ended name.
    if (bytes[r.at] == 0xFF && bytes[r.at + 1] == 0xFF) {
      r.Word();
      className = std::string(1, '#');
      className += std::to_string(r.Word());
    } else {
      className = r.Text();
    }
    EXPECT_EQ(className, c.className) << c.id;
    EXPECT_EQ(r.Text(), c.text) << c.id;
    // A zero word: no creation data follows the control.
    EXPECT_EQ(r.Word(), 0u) << "creation data of " << c.id;
  }
  // After the last control exactly 8 bytes must remain, all zero, and they must end the buffer:
  // 642 + 8 = 650 for the main dialog, 406 + 8 = 414 for the password dialog.
  EXPECT_EQ(r.at - start + 8, expectedLength);
  for (size_t k = r.at; k < start + expectedLength; ++k) EXPECT_EQ(bytes[k], 0) << k;
  EXPECT_EQ(bytes.size(), start + expectedLength);
}

TEST(GeneratedMessageTable, MainDialogTemplateHoldsTheDialog) {
  std::vector<uint8_t> inflated = InflatedTable();
  const std::vector<ExpectedControl> controls = {
      {101, "#130", "", 0x50020080, 6, 6, 162, 24},
      {105, "#130", "Unzip to &folder: ", 0x50020000, 6, 34, 74, 8},
      {106, "#129", "", 0x50810080, 6, 43, 108, 12},
      {115, "#128", "&Browse...", 0x50010000, 118, 42, 50, 14},
      {102, "#128", "&Overwrite files without prompting", 0x50010003, 6, 59, 161, 10},
      {111, "#128", "", 0x50010003, 6, 73, 166, 10},
      {1, "#128", "&Unzip", 0x50010001, 174, 6, 50, 14},
      {113, "#128", "Run &Tarvel", 0x50010000, 174, 24, 50, 14},
      {2, "#128", "&Close", 0x50010000, 174, 42, 50, 14},
      {112, "#128", "&About", 0x50010000, 174, 60, 50, 14},
      {104, "#128", "&Help", 0x50010000, 174, 78, 50, 14},
      {103, "#130", "", 0x50020080, 17, 85, 153, 8},
      {109, "#130", "", 0x50020081, 0, 104, 230, 8},
      {201, "meter", "", 0x50800000, 6, 101, 218, 12},
  };
  // The main template starts at its table entry and runs to the end of the inflated stream.
  ExpectTemplate(inflated, Offset(kMainDialogEntry), "", {94, 23, 230, 117}, controls, 650);
}

TEST(GeneratedPasswordTemplate, InflatesToThePasswordDialog) {
  std::vector<uint8_t> inflated = ZlibInflate(PasswordTemplateDeflated, PasswordTemplateDeflatedSize);
  const std::vector<ExpectedControl> controls = {
      {401, "#130", "This self-extracting Zip file is password protected.\n\nPlease type the &password:",
       0x50020000, 6, 6, 174, 24},
      {402, "#129", "", 0x508100A0, 6, 38, 174, 12},
      {1, "#128", "OK", 0x50010001, 35, 56, 50, 14},
      {2, "#128", "Cancel", 0x50010000, 101, 56, 50, 14},
  };
  ExpectTemplate(inflated, 0, "Tarvel Self-Extractor - Password", {71, 71, 186, 76}, controls, 414);
}

// The program's own decoder, in memory mode as the loader runs it, gives the same bytes.
TEST(GeneratedMessageTable, ProjectDecoderInflatesBothStreams) {
  // InflateInMemory uses the global InflateWindow. It is reset to null at the end so no later test
  // holds a pointer into this vector after it is freed.
  std::vector<uint8_t> window(kWindowAllocation, 0);
  InflateWindow = window.data();

  std::vector<uint8_t> expected = InflatedTable();
  std::vector<uint8_t> block(kMessageBlockSize, 0);
  uint32_t produced = 0;
  // The output limit is kMessageInflateRoom, not the whole block; 0 means success, and the byte
  // count is written to `produced`.
  EXPECT_EQ(InflateInMemory(MessageTableStored + kOffsetTableSize,
                            MessageTableStoredSize - kOffsetTableSize, block.data(),
                            kMessageInflateRoom, &produced), 0);
  ASSERT_EQ(produced, expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), block.begin()));
  EXPECT_EQ(MessageTableIsSound(MessageTableStored, block.data(), produced), 1);

  // The password template is inflated into a buffer of the loader's size and compared byte for
  // byte with zlib's result.
  std::vector<uint8_t> password(kPasswordTemplateRoom, 0);
  EXPECT_EQ(InflateInMemory(PasswordTemplateDeflated, PasswordTemplateDeflatedSize, password.data(),
                            kPasswordTemplateRoom, &produced), 0);
  EXPECT_EQ(produced, 414u);
  std::vector<uint8_t> passwordExpected = ZlibInflate(PasswordTemplateDeflated, PasswordTemplateDeflatedSize);
  EXPECT_TRUE(std::equal(passwordExpected.begin(), passwordExpected.end(), password.begin()));
  InflateWindow = nullptr;
}

// ---- the generator on altered sources ----

class Generator : public ::testing::Test {
 public:  // the altering cases below reach in
  void SetUp() override {
    // A directory per process and test name keeps runs and tests apart; it is emptied first in
    // case an earlier run left files.
    dir_ = std::filesystem::temp_directory_path() /
           ("mkres_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // The fixture edits copies of the project's own sources, read from RESOURCES_DIR as lines
    // without their newlines.
    messages_ = ReadLines(std::string(RESOURCES_DIR) + "/messages.txt");
    mainDialog_ = ReadLines(std::string(RESOURCES_DIR) + "/main_dialog.dlg");
    passwordDialog_ = ReadLines(std::string(RESOURCES_DIR) + "/password_dialog.dlg");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // A missing or empty source file reads as no lines and fails the test.
    EXPECT_FALSE(lines.empty()) << path;
    return lines;
  }
  void Write(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream out(dir_ / name);
    for (const std::string& line : lines) out << line << "\n";
  }
  // Replaces the line of message `number` (or removes it when text is null).
  void SetMessage(int number, const char* text) {
    // Message lines begin with the number, a space and a quote. The text is inserted unescaped, so
    // a sequence such as \x00 reaches the generator as written.
    std::string prefix = std::to_string(number) + " \"";
    for (auto it = messages_.begin(); it != messages_.end(); ++it) {
      if (it->compare(0, prefix.size(), prefix) == 0) {
        if (text) *it = prefix + text + "\"";
        else messages_.erase(it);
        // Returns right after erasing, since the iterator is no longer valid.
        return;
      }
    }
    ADD_FAILURE() << "no message " << number;
  }
  // Runs mkres on the current sources; returns its exit status and keeps its messages.
  int Run() {
    Write("messages.txt", messages_);
    Write("main.dlg", mainDialog_);
    Write("password.dlg", passwordDialog_);
    // Runs the generator on the three written sources with out.cpp as output and standard error
    // sent to errors.txt; a nonzero status means refusal.
    std::string command = std::string(MKRES_PATH) + " " + (dir_ / "messages.txt").string() + " " +
                          (dir_ / "main.dlg").string() + " " + (dir_ / "password.dlg").string() +
                          " " + Output().string() + " 2>" + (dir_ / "errors.txt").string();
    int status = std::system(command.c_str());
    std::ifstream in(dir_ / "errors.txt");
    std::stringstream text;
    text << in.rdbuf();
    errors_ = text.str();
    return status;
  }
  std::filesystem::path Output() const { return dir_ / "out.cpp"; }

  std::filesystem::path dir_;
  std::vector<std::string> messages_, mainDialog_, passwordDialog_;
  std::string errors_;
};

TEST_F(Generator, AcceptsTheProjectSources) {
  EXPECT_EQ(Run(), 0) << errors_;
  EXPECT_TRUE(std::filesystem::exists(Output()));
}

TEST_F(Generator, RefusesBrokenSources) {
  struct Case {
    const char* what;
    void (*alter)(Generator&);
    const char* expectedError;
  };
  const Case cases[] = {
      {"texts that inflate past 5422 bytes",
       [](Generator& g) { g.SetMessage(2, std::string(4900, 'x').c_str()); }, "inflates to"},
      {"template starting too late for its 1024 bytes",
       [](Generator& g) {
         // Text 2 grows so that the texts end at 4600: the inflated bytes still fit.
         uint32_t length2 = Offset(3) - Offset(2) - 1;
         // Text 2 grows by 4600 minus the current template offset, shifting every later offset by
         // that much, so the template lands at 4600. For example, a template at 1500 and a 20-byte
         // text 2 give a new length of 3120.
         g.SetMessage(2, std::string(4600 - Offset(kMainDialogEntry) + length2, 'x').c_str());
       },
       "would leave"},
      {"a main template over 1024 bytes",
       [](Generator& g) {
         // Twelve extra static controls, each with a 20-character text stored as 16-bit units,
         // push the main template past its limit.
         for (int k = 0; k < 12; ++k) {
           g.mainDialog_.push_back("control static \"" + std::string(20, 'y') + "\" 300 0x50000000 0 0 1 1");
         }
       },
       "main dialog template is"},
      {"a password template over 600 bytes",
       [](Generator& g) {
         // One control with a 100-character text adds at least 200 bytes of text alone.
         g.passwordDialog_.push_back("control static \"" + std::string(100, 'y') + "\" 300 0x50000000 0 0 1 1");
       },
       "password template is"},
      {"52 texts", [](Generator& g) { g.SetMessage(47, nullptr); }, "message 47 is missing"},
      {"a text numbered 53", [](Generator& g) { g.messages_.push_back("53 \"extra\""); }, "outside 0 to 52"},
      {"a number given twice", [](Generator& g) { g.messages_.push_back("12 \"again\""); }, "appears twice"},
      {"a NUL inside a text", [](Generator& g) { g.SetMessage(3, "a\\x00b"); }, "NUL"},
      {"a raw non-ASCII byte", [](Generator& g) { g.SetMessage(3, "caf\xC3\xA9"); }, "non-ASCII"},
      {"an unknown control class",
       [](Generator& g) { g.mainDialog_.push_back("control slider \"\" 300 0 0 0 1 1"); }, "unknown class"},
  };
  // SetUp runs again for each case to reload the sources and clear the directory, since all cases
  // share one fixture. Each case must give a nonzero status, its error fragment and no output
  // file.
  for (const Case& c : cases) {
    SetUp();
    c.alter(*this);
    EXPECT_NE(Run(), 0) << c.what;
    EXPECT_NE(errors_.find(c.expectedError), std::string::npos) << c.what << ": " << errors_;
    EXPECT_FALSE(std::filesystem::exists(Output())) << c.what;
  }
}

}  // namespace
