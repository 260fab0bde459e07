// Traditional decryption: archives encrypted by Info-ZIP's zip -P and by 7z with
// ZipCrypto, stored and deflated, extract exactly; the check value comes from the
// DOS time when a data descriptor follows, else from the CRC-32; the password's
// bytes are used as they are; every member's check starts from the password; a
// member too small for its encryption header is a read error. Archives whose
// encryption header must be known (a wrong password must fail its check, which a
// random header lets one in 256 pass) come from tests/support/encrypted_zip.py.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/extraction_state.h"
#include "core/traditional_decryption.h"
#include "tests/host/run_harness.h"
#include "tests/host/zip_records.h"

namespace {

// The packed header field by value: a reference to it would be misaligned.
uint32_t CompressedSizeNow() { return MemberHeader.CompressedSize; }

using namespace zip_records;
using run_harness::Outcome;

const std::string kIncorrect = "Incorrect password specified";

struct LocalHeader {
  std::string name;
  uint16_t flags;
  uint16_t method;
};

uint16_t Get16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
uint32_t Get32(const Bytes& b, size_t at) { return Get16(b, at) | static_cast<uint32_t>(Get16(b, at + 2)) << 16; }

// The local headers of an archive whose local headers carry their sizes.
std::vector<LocalHeader> LocalHeaders(const Bytes& zip) {
  std::vector<LocalHeader> headers;
  size_t at = 0;
  while (at + 30 <= zip.size() && Get32(zip, at) == 0x04034B50) {
    const uint16_t flags = Get16(zip, at + 6);
    const uint16_t nameLength = Get16(zip, at + 26);
    headers.push_back({std::string(zip.begin() + at + 30, zip.begin() + at + 30 + nameLength), flags,
                       Get16(zip, at + 8)});
    at += 30 + nameLength + Get16(zip, at + 28) + Get32(zip, at + 18) + ((flags & 8) ? 16 : 0);
  }
  return headers;
}

std::string Hex(const std::string& bytes) {
  std::string hex;
  char pair[3];
  for (unsigned char c : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", c);
    hex += pair;
  }
  return hex;
}

class TraditionalDecryption : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/decryption_testXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::string text;
    for (int i = 0; i < 60; ++i) text += "an encrypted line of text " + std::to_string(i) + "\n";
    text_ = AsBytes(text);
    noise_ = NoiseBytes(5000, 12345);   // three input pieces when stored
    Write("a.txt", text_);
    Write("b.bin", noise_);
    Write("e.txt", {});
    // A fixed modification time (UTC, and the writers run with TZ=UTC), so the DOS
    // time's high byte is known.
    Shell("touch -d '2021-05-06 10:20:30 UTC' a.txt b.bin e.txt");
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  void Write(const std::string& name, const Bytes& data) {
    std::ofstream(dir_ + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  }
  Bytes Read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Runs a command in the test's folder with TZ=UTC; fails the test when it fails.
  void Shell(const std::string& command) {
    const int status = std::system(("cd '" + dir_ + "' && TZ=UTC " + command + " >/dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  }
  // An archive of the deterministic writer: the password and the wrong ones as bytes.
  Bytes Crafted(const std::string& password, const std::vector<std::string>& wrong,
                const std::string& members) {
    std::string command = std::string("python3 ") + ENCRYPTED_ZIP_SCRIPT + " crafted.zip " + Hex(password);
    for (const std::string& w : wrong) command += " --wrong " + Hex(w);
    Shell(command + " " + members);
    return Read("crafted.zip");
  }
  // Walks the archive into C:\Out with the password (none when null).
  Outcome Extract(const Bytes& zip, const char* password) {
    run_harness::Prepare(zip);
    password_ = password != nullptr ? password : "";
    EnteredPassword = password != nullptr ? password_.data() : nullptr;
    return run_harness::Walk();
  }
  static bool Created(const std::string& path) {
    for (const std::string& entry : host_io::log)
      if (entry == "create " + path) return true;
    return false;
  }

  std::string dir_;
  std::string password_;
  Bytes text_;
  Bytes noise_;
};

TEST_F(TraditionalDecryption, ArchivesFromZipAnd7zExtractExactly) {
  const struct {
    const char* what;
    std::string command;
    bool descriptor;   // Info-ZIP encrypts in one pass: bit 3, the check value from the time
    uint16_t textMethod;
  } cases[] = {
      {"zip -P stored", "zip -q -X -0 -P secret w.zip a.txt b.bin e.txt", true, 0},
      {"zip -P deflated", "zip -q -X -9 -P secret w.zip a.txt b.bin e.txt", true, 8},
      {"7z ZipCrypto stored", "7z a -tzip -mx=0 -psecret -mem=ZipCrypto w.zip a.txt b.bin e.txt", false, 0},
      {"7z ZipCrypto deflated", "7z a -tzip -mx=9 -psecret -mem=ZipCrypto w.zip a.txt b.bin e.txt", false, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Shell("rm -f w.zip && " + c.command);
    const Bytes zip = Read("w.zip");
    // The archive is what the case is about: three encrypted members, bit 3 as the
    // writer sets it, the text stored or deflated.
    const std::vector<LocalHeader> headers = LocalHeaders(zip);
    ASSERT_EQ(headers.size(), 3u);
    for (const LocalHeader& h : headers) {
      EXPECT_EQ(h.flags & 1, 1) << h.name;
      EXPECT_EQ((h.flags & 8) != 0, c.descriptor) << h.name;
    }
    EXPECT_EQ(headers[0].method, c.textMethod);

    const Outcome outcome = Extract(zip, "secret");
    EXPECT_EQ(outcome.code, 0) << outcome.text;
    EXPECT_EQ(ExtractionState.FilesExtracted, 3);
    EXPECT_EQ(run_harness::Content("C:\\Out\\a.txt"), std::string(text_.begin(), text_.end()));
    EXPECT_EQ(host_io::files[host_io::Key("C:\\Out\\b.bin")].data, noise_);
    EXPECT_EQ(run_harness::Content("C:\\Out\\e.txt"), "");
    // Nothing of the password outlives a member's data.
    EXPECT_EQ(TraditionalKeys.Key0 | TraditionalKeys.Key1 | TraditionalKeys.Key2, 0u);
  }
}

TEST_F(TraditionalDecryption, TheCheckValueIsTheTimeWithBit3ElseTheCrc) {
  // The writer gives every member a DOS time whose high byte differs from its
  // CRC-32's, and deciphers the header's last byte to the value named by check=.
  const struct {
    const char* options;
    bool passes;
  } cases[] = {
      {"stored", true},                        // no bit 3: the CRC-32
      {"stored,check=time", false},
      {"stored,check=other", false},
      {"stored,descriptor", true},             // bit 3: the time, though the CRC-32 is there
      {"stored,descriptor,check=crc", false},
      {"stored,descriptor,check=other", false},
      {"check=crc", true},                     // deflated
      {"descriptor,check=time", true},
      {"descriptor,check=crc", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const Bytes zip = Crafted("secret", {}, "a.txt=a.txt," + std::string(c.options));
    const Outcome outcome = Extract(zip, "secret");
    if (c.passes) {
      EXPECT_EQ(outcome.code, 0) << outcome.text;
      EXPECT_EQ(run_harness::Content("C:\\Out\\a.txt"), std::string(text_.begin(), text_.end()));
    } else {
      EXPECT_EQ(outcome.code, 2);
      EXPECT_EQ(outcome.text, kIncorrect);
      // The check comes before the output file is made.
      EXPECT_FALSE(Created("C:\\Out\\a.txt"));
    }
  }
}

TEST_F(TraditionalDecryption, ThePasswordIsTakenByteForByte) {
  const std::string password = "Pa\xe4ss";   // a byte above 0x7F, as typed on code page 1252
  const std::vector<std::string> wrong = {
      "pa\xe4ss", "PA\xc4SS", "Pa\xc3\xa4ss" /* the same letters in UTF-8 */, "Pa\xe4s", "Pa\xe4ss ", " Pa\xe4ss"};
  const Bytes zip = Crafted(password, wrong, "a.txt=a.txt b.bin=b.bin,stored");
  const Outcome right = Extract(zip, password.c_str());
  EXPECT_EQ(right.code, 0) << right.text;
  EXPECT_EQ(host_io::files[host_io::Key("C:\\Out\\b.bin")].data, noise_);
  for (const std::string& w : wrong) {
    SCOPED_TRACE(Hex(w));
    const Outcome outcome = Extract(zip, w.c_str());
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.text, kIncorrect);
  }
  // Info-ZIP's zip takes the same bytes from its command line.
  Shell("zip -q -X -P \"$(printf 'Pa\\344ss')\" p.zip a.txt b.bin");
  const Outcome zipped = Extract(Read("p.zip"), password.c_str());
  EXPECT_EQ(zipped.code, 0) << zipped.text;
  EXPECT_EQ(run_harness::Content("C:\\Out\\a.txt"), std::string(text_.begin(), text_.end()));
}

TEST_F(TraditionalDecryption, EveryMembersCheckStartsFromThePassword) {
  const std::string text(text_.begin(), text_.end());
  const std::string noise(noise_.begin(), noise_.end());
  // Two encrypted members in a row; an encrypted member after a plain one; after one
  // whose data is never read (declined at the overwrite question).
  const struct {
    const char* what;
    const char* members;
    bool declineFirst;
  } cases[] = {
      {"two in a row", "a.txt=a.txt b.bin=b.bin,stored", false},
      {"deflated after stored, with descriptors", "b.bin=b.bin,stored,descriptor a.txt=a.txt,descriptor", false},
      {"after a plain member", "a.txt=a.txt,plain b.bin=b.bin", false},
      {"after a declined one", "a.txt=a.txt b.bin=b.bin,stored", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes zip = Crafted("secret", {}, c.members);
    run_harness::Prepare(zip);
    password_ = "secret";
    EnteredPassword = password_.data();
    if (c.declineFirst) {
      host_io::files[host_io::Key("C:\\Out")].folder = true;
      host_io::files[host_io::Key("C:\\Out\\a.txt")].data = AsBytes("old");
      host_io::overwrite_answers = {kAnswerNo};
    }
    const Outcome outcome = run_harness::Walk();
    EXPECT_EQ(outcome.code, 0) << outcome.text;
    EXPECT_EQ(run_harness::Content("C:\\Out\\a.txt"), c.declineFirst ? "old" : text);
    EXPECT_EQ(run_harness::Content("C:\\Out\\b.bin"), noise);
  }
}

TEST_F(TraditionalDecryption, AMemberTooSmallForItsHeaderIsAReadError) {
  for (size_t size : {0u, 1u, 11u}) {
    SCOPED_TRACE(size);
    Member m = Stored("x.txt", Bytes(size, 0x5A));
    m.flags = 1;
    const Bytes zip = Join({Local(m), Local(Stored("y.txt", AsBytes("y"))), End()});
    const Outcome outcome = Extract(zip, "secret");
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.readError, 14);
    // Nothing was taken off the member's size, and nothing was created.
    EXPECT_EQ(CompressedSizeNow(), size);
    EXPECT_FALSE(Created("C:\\Out\\x.txt"));
    // Without a password the header is not looked at: message 5.
    const Outcome none = Extract(zip, nullptr);
    EXPECT_EQ(none.text, "No password specified");
    EXPECT_EQ(none.readError, 0);
  }
  // Exactly the header: an empty file.
  const Bytes empty = Crafted("secret", {}, "e.txt=e.txt,stored");
  ASSERT_EQ(Get32(empty, 18), 12u);
  const Outcome outcome = Extract(empty, "secret");
  EXPECT_EQ(outcome.code, 0) << outcome.text;
  EXPECT_EQ(run_harness::Content("C:\\Out\\e.txt"), "");
}

TEST(ReadEncryptionHeader, WithoutAPasswordNothingIsRead) {
  host_io::Reset(Bytes(40, 0x33));
  MemberHeader.CompressedSize = 40;
  EnteredPassword = nullptr;
  EXPECT_EQ(ReadEncryptionHeader(), 0);
  EXPECT_EQ(host_io::source_position, 0u);
  EXPECT_EQ(CompressedSizeNow(), 40u);
}

TEST(ReadEncryptionHeader, AShortHeaderIsReadError14) {
  char password[] = "secret";
  host_io::Reset(Bytes(5, 0x33));   // the archive ends 5 bytes into the header
  MemberHeader.CompressedSize = 40;
  EnteredPassword = password;
  try {
    ReadEncryptionHeader();
    ADD_FAILURE() << "no read error";
  } catch (const host_io::RunEnded& ended) {
    EXPECT_EQ(ended.code, 2);
    EXPECT_EQ(ended.readErrorCode, 14);
  }
  EXPECT_EQ(CompressedSizeNow(), 40u);
  EnteredPassword = nullptr;
}

TEST(TraditionalKeys, ForgetKeysZeroesThem) {
  InitKeys("secret");
  ASSERT_NE(TraditionalKeys.Key0 | TraditionalKeys.Key1 | TraditionalKeys.Key2, 0u);
  ForgetKeys();
  EXPECT_EQ(TraditionalKeys.Key0, 0u);
  EXPECT_EQ(TraditionalKeys.Key1, 0u);
  EXPECT_EQ(TraditionalKeys.Key2, 0u);
}

}  // namespace
