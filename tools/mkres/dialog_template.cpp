/*
 * Compiles a line-based dialog source into the bytes of a classic DLGTEMPLATE. BuildDialogTemplate
 * expects its lines in a fixed order: one "dialog" line, one "caption" line, a "font" line only
 * when the style carries DS_SETFONT, then any number of "control" lines. Each field goes to
 * TemplateWriter, which appends little-endian words, double words and UTF-16 strings to a single
 * byte vector. The control count is written as a placeholder and patched once every control has
 * been read. Any source fault stops the build with a ResourceError through the line's LineCursor.
 */
#include "tools/mkres/dialog_template.h"

#include "tools/mkres/source_lines.h"

namespace {

// DS_SETFONT: when this style bit is set, the template carries a point size and a typeface after
// the caption.
constexpr uint32_t kDsSetFont = 0x40;
constexpr int kTrailingZeroBytes = 8;

struct ClassOrdinal {
  const char* name;
  uint16_t ordinal;
};
// Bare class names map to the predefined class ordinals, which the template stores as 0xFFFF
// followed by the ordinal.
constexpr ClassOrdinal kPredefinedClasses[] = {
    {"button", 0x0080}, {"edit", 0x0081},      {"static", 0x0082},
    {"listbox", 0x0083}, {"scrollbar", 0x0084}, {"combobox", 0x0085},
};

class TemplateWriter {
 public:
  // Little-endian, low byte first: 0x1234 becomes 34 12. A value above 0xFFFF fails instead of
  // being truncated.
  void Word(uint32_t value, const LineCursor& cursor) {
    if (value > 0xFFFF) cursor.Fail("value " + std::to_string(value) + " does not fit 16 bits");
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
  }
  void SignedWord(uint32_t value, const LineCursor& cursor) {
    // Positions and sizes are 16-bit signed fields; the cap at 0x7FFF keeps every written value
    // non-negative.
    if (value > 0x7FFF) cursor.Fail("position or size " + std::to_string(value) + " is too large");
    Word(value, cursor);
  }
  void DoubleWord(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
  }
  // A UTF-8 text as a NUL-terminated UTF-16 string (characters of the BMP only).
  void Text(const std::string& utf8, const LineCursor& cursor) {
    // Only one- to three-byte sequences are decoded; a four-byte lead byte or a stray continuation
    // byte gives follow -1 and fails. Example: "é" is C3 A9, so follow is 1, c becomes 0x03, then
    // 0x03 << 6 | 0x29 = 0xE9.
    for (size_t i = 0; i < utf8.size();) {
      uint32_t c = static_cast<uint8_t>(utf8[i]);
      int follow = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : -1;
      if (follow < 0 || i + follow >= utf8.size()) cursor.Fail("text is not UTF-8 of the BMP");
      if (follow) c &= follow == 1 ? 0x1F : 0x0F;
      for (int k = 1; k <= follow; ++k) {
        uint8_t next = static_cast<uint8_t>(utf8[i + k]);
        if ((next & 0xC0) != 0x80) cursor.Fail("text is not UTF-8");
        c = c << 6 | (next & 0x3F);
      }
      // A NUL would end the UTF-16 string early when Windows reads it.
      if (c == 0) cursor.Fail("a text cannot hold a NUL character");
      i += 1 + follow;
      Word(c, cursor);
    }
    Word(0, cursor);
  }
  // Every control item has to start on a 4-byte boundary.
  void AlignToDoubleWord() {
    while (bytes.size() % 4) bytes.push_back(0);
  }
  std::vector<uint8_t> bytes;
};

// When the line is missing there is no line number to report, so the error names only the file.
LineCursor ExpectLine(const std::vector<SourceLine>& lines, size_t index, const char* keyword,
                      const std::string& path) {
  if (index >= lines.size()) throw ResourceError(path + ": the \"" + keyword + "\" line is missing");
  LineCursor cursor(lines[index]);
  if (cursor.Word() != keyword) cursor.Fail(std::string("expected a \"") + keyword + "\" line");
  return cursor;
}

}  // namespace

std::vector<uint8_t> BuildDialogTemplate(const std::string& path) {
  std::vector<SourceLine> lines = ReadSourceLines(path);
  TemplateWriter out;
  size_t index = 0;

  LineCursor dialog = ExpectLine(lines, index++, "dialog", path);
  uint32_t style = dialog.Number();
  uint32_t extendedStyle = dialog.Number();
  uint32_t geometry[4];
  // The four numbers are copied in the order written, which is the order the template stores them.
  for (uint32_t& value : geometry) value = dialog.Number();
  dialog.ExpectEnd();
  size_t countAt;
  out.DoubleWord(style);
  out.DoubleWord(extendedStyle);
  // Remember where the count word goes (8 bytes in, after style and extended style) so it can be
  // patched once the controls are counted.
  countAt = out.bytes.size();
  out.Word(0, dialog);  // the number of controls, filled in below
  for (uint32_t value : geometry) out.SignedWord(value, dialog);
  out.Word(0, dialog);  // no menu
  out.Word(0, dialog);  // the standard dialog class

  LineCursor caption = ExpectLine(lines, index++, "caption", path);
  out.Text(caption.Quoted(), caption);
  caption.ExpectEnd();

  if (style & kDsSetFont) {
    LineCursor font = ExpectLine(lines, index++, "font", path);
    // The point size comes first, then the typeface name.
    out.Word(font.Number(), font);
    out.Text(font.Quoted(), font);
    font.ExpectEnd();
  }

  uint32_t controls = 0;
  // Every line left after the header lines has to be a control line.
  for (; index < lines.size(); ++index) {
    LineCursor control(lines[index]);
    if (control.Word() != "control") control.Fail("expected a \"control\" line");
    // A quoted name is written as a window class string; a bare word is looked up among the
    // predefined classes.
    bool namedClass = control.NextIsQuote();
    std::string className = namedClass ? control.Quoted() : control.Word();
    std::string text = control.Quoted();
    uint32_t id = control.Number();
    uint32_t controlStyle = control.Number();
    uint32_t place[4];
    for (uint32_t& value : place) value = control.Number();
    control.ExpectEnd();

    out.AlignToDoubleWord();
    out.DoubleWord(controlStyle);
    out.DoubleWord(0);  // extended style
    for (uint32_t value : place) out.SignedWord(value, control);
    out.Word(id, control);
    if (namedClass) {
      if (className.empty()) control.Fail("the class name is empty");
      out.Text(className, control);
    } else {
      const ClassOrdinal* found = nullptr;
      for (const ClassOrdinal& known : kPredefinedClasses) {
        if (className == known.name) found = &known;
      }
      if (!found) control.Fail("unknown class " + className + " (quote a window class name)");
      // The 0xFFFF word tells Windows that a class ordinal follows instead of a name.
      out.Word(0xFFFF, control);
      out.Word(found->ordinal, control);
    }
    out.Text(text, control);
    out.Word(0, control);  // no creation data
    ++controls;
  }
  // The count field is 16 bits wide.
  if (controls > 0xFFFF) throw ResourceError(path + ": too many controls");
  // Patch the placeholder in little-endian order: 3 controls gives 03 00.
  out.bytes[countAt] = static_cast<uint8_t>(controls);
  out.bytes[countAt + 1] = static_cast<uint8_t>(controls >> 8);
  out.bytes.insert(out.bytes.end(), kTrailingZeroBytes, 0);
  return out.bytes;
}
