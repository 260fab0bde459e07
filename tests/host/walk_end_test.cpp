// In one piece the walk must end at the end record that the program carries: data that
// reads as records (a streaming writer's member whose data opens as an empty member's
// descriptor and a record) leads it elsewhere, and the run must not report success.
// Archives whose last records are laid out otherwise than plainly still extract.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/extraction_state.h"
#include "core/walk_end.h"
#include "tests/host/run_harness.h"
#include "tests/host/zip_records.h"

namespace {

using namespace zip_records;

const std::string kOut = "C:\\Out\\";
const std::string kDamaged =
    "Zip file is damaged, truncated, or has been changed since it was created.   If you downloaded this file, try "
    "downloading again.";

// The members of Python's zipfile on a pipe: an empty first.txt, then data.bin with the
// given data and last.txt.
Bytes StreamedMembers(const Bytes& data) {
  return PipedMembers({Stored("first.txt", {}), Stored("data.bin", data), Stored("last.txt", AsBytes("last\n"))});
}

struct Case {
  const char* what;
  Bytes archive;
  size_t carried;  // the end record's offset that the program carries
  std::string box;  // "" for a run that ends with 0
  std::map<std::string, std::string> made;
};

std::vector<Case> Cases() {
  const Member hello = Stored("hello.txt", AsBytes("hello\n"));
  const Bytes records = Join({Local(hello), Central(hello.name)});
  const Bytes fakeEnd = Join({Bytes(12, 0), End(), AsBytes("the rest of data.bin\n")});
  const Bytes inner = Archive({Stored("inner.txt", AsBytes("inner\n"))});
  const Bytes streamedFake = Join({StreamedMembers(fakeEnd), Central("first.txt")});
  const Bytes streamedInner = Join({StreamedMembers(Join({Bytes(12, 0), inner})), Central("first.txt")});
  const std::string commentWithEnd = "see PK\x05\x06 here";
  const size_t inComment = records.size() + 22 + 4;  // at the comment's "PK\5\6"
  const Bytes signature = DigitalSignature(40);
  const Bytes fieldsHoldSignature = End("", kSignatureAsOffset);
  return {
      {"data that opens with 12 zero bytes and an end record", Join({streamedFake, End()}), streamedFake.size(),
       kDamaged, {{"first.txt", ""}, {"data.bin", ""}}},
      {"data that opens with 12 zero bytes and a whole archive", Join({streamedInner, End()}), streamedInner.size(),
       kDamaged, {{"first.txt", ""}, {"data.bin", ""}, {"inner.txt", "inner\n"}}},
      // The end record is not looked at: the walk takes what it reads.
      {"an offset of 0", Join({streamedFake, End()}), 0, "", {{"first.txt", ""}, {"data.bin", ""}}},
      {"the offset at the end record", Join({records, End()}), records.size(), "", {{"hello.txt", "hello\n"}}},
      {"a digital signature record, the offset at it", Join({records, signature, End()}), records.size(), "",
       {{"hello.txt", "hello\n"}}},
      {"a digital signature record, the offset at the end record after it", Join({records, signature, End()}),
       records.size() + signature.size(), "", {{"hello.txt", "hello\n"}}},
      {"a digital signature record whose length leads elsewhere", Join({records, signature, Bytes(2, 0), End()}),
       records.size() + signature.size() + 2, kDamaged, {{"hello.txt", "hello\n"}}},
      {"a digital signature record, the offset inside it", Join({records, signature, End()}), records.size() + 20,
       "", {{"hello.txt", "hello\n"}}},
      {"the end record's fields hold its signature, the offset at them", Join({records, fieldsHoldSignature}),
       records.size() + 16, "", {{"hello.txt", "hello\n"}}},
      {"a comment that holds an end record's signature, the offset at it", Join({records, End(commentWithEnd)}),
       inComment, "", {{"hello.txt", "hello\n"}}},
      {"the offset where the comment ends", Join({records, End(commentWithEnd), End()}),
       records.size() + 22 + commentWithEnd.size(), kDamaged, {{"hello.txt", "hello\n"}}},
      {"the offset 3 bytes before the comment ends", Join({records, End("PK\x05\x06")}), records.size() + 22 + 1,
       kDamaged, {{"hello.txt", "hello\n"}}},
      {"the offset past the end record, whose comment is empty", Join({records, End(), End()}),
       records.size() + 22, kDamaged, {{"hello.txt", "hello\n"}}},
  };
}

TEST(WalkEnd, InOnePieceTheWalkEndsAtTheCarriedEndRecord) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    run_harness::Prepare(c.archive);
    CarriedEndRecordOffset = static_cast<uint32_t>(c.carried);
    const run_harness::Outcome outcome = run_harness::Walk();
    EXPECT_EQ(outcome.code, c.box.empty() ? 0 : 2);
    EXPECT_EQ(outcome.text, c.box);
    EXPECT_EQ(run_harness::MadeBelow(kOut), run_harness::KeyedBelow(kOut, c.made));
    EXPECT_EQ(run_harness::FilesNotStamped(kOut, kDate, kTime), std::vector<std::string>{});
  }
}

// A spanned set has no end record to check against: the offset is not looked at.
TEST(WalkEnd, ASpannedSetIsNotChecked) {
  const Member hello = Stored("hello.txt", AsBytes("hello\n"));
  run_harness::PrepareSpannedSet({Join({AsBytes("PK\x07\x08"), Local(hello), Central(hello.name)})});
  CarriedEndRecordOffset = 1;
  const run_harness::Outcome outcome = run_harness::Walk();
  EXPECT_EQ(outcome.code, 0) << outcome.text;
  EXPECT_EQ(run_harness::Content(kOut + "hello.txt"), "hello\n");
}

}  // namespace
