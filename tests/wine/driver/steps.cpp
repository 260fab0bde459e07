/*
 * Carries out each step of the driver's script: a function per step takes the shared Session and
 * exactly its counted arguments, and returns false after printing a FAIL line. kSteps maps each
 * step name to its argument count, function and help text, and ends in an all-null entry that
 * callers of KnownSteps stop at. The steps share the session's state: run sets its program, the
 * wait steps set its current window, and most later steps check these first through NeedStub or
 * NeedWindow. Waits poll and give up once session.timeoutMs has passed or the program has ended.
 */
#include "steps.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "icon_check.h"
#include "text_watch.h"
#include "window_view.h"
#include "wine_drives.h"

namespace {

using Arguments = std::vector<std::string>;
// Pause between two looks in most waits; the quiet-exit wait polls every 20 ms instead.
constexpr DWORD kPollMs = 100;

// Prints the failure and, once a program was started, the context: its visible windows while it
// still runs, or else the exit code that StubRunning left in code. It always returns false, so a
// step can end with return Fail(...).
bool Fail(Session& session, const std::string& what) {
  std::printf("FAIL: %s\n", what.c_str());
  if (session.stub.process) {
    DWORD code = 0;
    if (StubRunning(session.stub, &code)) DescribeWindowsOf(session.stub.id);
    else std::printf("  the process has ended with exit code %lu\n", code);
  }
  std::fflush(stdout);
  return false;
}

// Builds the line "what: expected X, saw Y", with both values passed through Shown.
bool Mismatch(Session& session, const std::string& what, const std::string& expected,
              const std::string& seen) {
  return Fail(session, what + ": expected " + Shown(expected) + ", saw " + Shown(seen));
}

// Checks only that a program was started; a program that has already ended still passes.
bool NeedStub(Session& session) {
  if (session.stub.process) return true;
  return Fail(session, "no program started yet (use run first)");
}

// The stored handle alone is not enough: IsWindow rejects a window that has since been destroyed,
// such as a box closed by the program.
bool NeedWindow(Session& session) {
  if (!NeedStub(session)) return false;
  if (session.current && IsWindow(session.current)) return true;
  return Fail(session, "no current window (use wait-box or wait-dialog first)");
}

// A number, or a standard dialog result name such as IDOK.
bool ParseId(const std::string& text, int& id) {
  // Only these seven names are known; any other text must parse as a number.
  static const struct {
    const char* name;
    int id;
  } names[] = {{"IDOK", IDOK},         {"IDCANCEL", IDCANCEL}, {"IDABORT", IDABORT},
               {"IDRETRY", IDRETRY},   {"IDIGNORE", IDIGNORE}, {"IDYES", IDYES},
               {"IDNO", IDNO}};
  for (const auto& entry : names)
    if (text == entry.name) {
      id = entry.id;
      return true;
    }
  char* end = nullptr;
  // Base 0 takes decimal, hex and octal alike: "112", "0x70" and "0160" all give 112.
  long value = std::strtol(text.c_str(), &end, 0);
  // strtol accepts an empty text with end at its start, hence the separate empty check; trailing
  // characters fail, so "12a" is rejected.
  if (text.empty() || *end != '\0') return false;
  id = static_cast<int>(value);
  return true;
}

// ParseId that prints the failure, for steps whose argument is a control id or number.
bool IdArgument(Session& session, const std::string& text, int& id) {
  if (ParseId(text, id)) return true;
  return Fail(session, "not a control id: " + text);
}

// Waits for a visible window of the program that is (or is not) a message box.
bool WaitWindow(Session& session, bool messageBox) {
  // Takes the first window, in VisibleWindowsOf's order, of the dialog class "#32770" whose
  // IsMessageBox result matches, and makes it current. For a box it also prints the text, icon and
  // buttons.
  if (!NeedStub(session)) return false;
  const char* kind = messageBox ? "message box" : "dialog";
  DWORD start = GetTickCount();
  for (;;) {
    for (HWND window : VisibleWindowsOf(session.stub.id)) {
      if (ClassOf(window) != "#32770" || IsMessageBox(window) != messageBox) continue;
      session.current = window;
      std::printf("%s: title %s", kind, Shown(TextOf(window)).c_str());
      if (messageBox) {
        std::string text = TextOf(ControlById(window, kMessageBoxTextId));
        std::printf(" text %s icon %s buttons %s", Shown(text).c_str(),
                    MessageBoxIcon(window).c_str(), ButtonIdsOf(window).c_str());
      }
      std::printf(" (after %lu ms)\n", GetTickCount() - start);
      std::fflush(stdout);
      return true;
    }
    // Windows are looked for before the process's end, so a window found on the last look still
    // counts.
    DWORD code = 0;
    if (!StubRunning(session.stub, &code))
      return Fail(session, std::string("the process ended before a ") + kind + " came");
    // Unsigned subtraction stays right across the tick counter's wrap: start 0xFFFFFFF0 and now
    // 0x10 give 32 ms.
    if (GetTickCount() - start > session.timeoutMs)
      return Fail(session, std::string("no ") + kind + " within " +
                               std::to_string(session.timeoutMs / 1000) + " s");
    // The end of the program is reported before the timeout when both hold.
    Sleep(kPollMs);
  }
}

// Seconds accept any form ParseId does (0x3C gives 60 s); 0 and negative values fail.
bool RunTimeout(Session& session, const Arguments& arguments) {
  int seconds = 0;
  if (!ParseId(arguments[0], seconds) || seconds <= 0)
    return Fail(session, "not a number of seconds: " + arguments[0]);
  session.timeoutMs = static_cast<DWORD>(seconds) * 1000;
  return true;
}

// Changes the driver's own environment; per the step's help, that is how the value reaches the
// program that run starts.
bool RunSetEnvironment(Session& session, const Arguments& arguments) {
  if (!SetEnvironmentVariableA(arguments[0].c_str(), arguments[1].c_str()))
    return Fail(session, "cannot set " + arguments[0]);
  std::printf("environment: %s=%s\n", arguments[0].c_str(), arguments[1].c_str());
  return true;
}

// Never fails: removing a variable that is not set still prints the line.
bool RunUnsetEnvironment(Session& session, const Arguments& arguments) {
  SetEnvironmentVariableA(arguments[0].c_str(), nullptr);
  (void)session;
  std::printf("environment: %s removed\n", arguments[0].c_str());
  return true;
}

bool RunStart(Session& session, const Arguments& arguments) {
  // One program per session; StartStub's own result decides the step.
  if (session.stub.process) return Fail(session, "a program was already started");
  return StartStub(arguments[0], session.stub);
}

bool RunWaitBox(Session& session, const Arguments&) { return WaitWindow(session, true); }

// Waits for a visible dialog of the program (no message box) with this title, for
// when two dialogs show at once.
bool RunWaitTitled(Session& session, const Arguments& arguments) {
  // Same loop as WaitWindow, but the title must equal the argument exactly, so one of two dialogs
  // shown at once can be chosen.
  if (!NeedStub(session)) return false;
  DWORD start = GetTickCount();
  for (;;) {
    for (HWND window : VisibleWindowsOf(session.stub.id)) {
      if (ClassOf(window) != "#32770" || IsMessageBox(window) || TextOf(window) != arguments[0]) continue;
      session.current = window;
      std::printf("dialog: title %s (after %lu ms)\n", Shown(arguments[0]).c_str(), GetTickCount() - start);
      return true;
    }
    DWORD code = 0;
    if (!StubRunning(session.stub, &code))
      return Fail(session, "the process ended before the dialog " + Shown(arguments[0]) + " came");
    if (GetTickCount() - start > session.timeoutMs)
      return Fail(session, "no dialog " + Shown(arguments[0]) + " within " +
                               std::to_string(session.timeoutMs / 1000) + " s");
    Sleep(kPollMs);
  }
}

bool RunWaitDialog(Session& session, const Arguments&) { return WaitWindow(session, false); }

// Prints every visible window of the program; fails only when none was started.
bool RunDescribe(Session& session, const Arguments&) {
  if (!NeedStub(session)) return false;
  DescribeWindowsOf(session.stub.id);
  return true;
}

bool RunReadTitle(Session& session, const Arguments&) {
  if (!NeedWindow(session)) return false;
  std::printf("title: %s\n", Shown(TextOf(session.current)).c_str());
  return true;
}

// Reads any control of the current window by id, a name such as IDOK or a number.
bool RunReadControl(Session& session, const Arguments& arguments) {
  int id = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  HWND control = ControlById(session.current, id);
  if (!control) return Fail(session, "no control " + arguments[0]);
  std::printf("control %d: %s\n", id, Shown(TextOf(control)).c_str());
  return true;
}

bool RunExpectTitle(Session& session, const Arguments& arguments) {
  if (!NeedWindow(session)) return false;
  std::string title = TextOf(session.current);
  if (title != arguments[0]) return Mismatch(session, "title", arguments[0], title);
  std::printf("ok: title %s\n", Shown(title).c_str());
  return true;
}

// Shared by expect-text and expect-control: finds the control in the current window and compares
// its whole text exactly.
bool ExpectControlText(Session& session, int id, const std::string& expected) {
  HWND control = ControlById(session.current, id);
  if (!control) return Fail(session, "no control " + std::to_string(id));
  std::string text = TextOf(control);
  if (text != expected) return Mismatch(session, "control " + std::to_string(id), expected, text);
  std::printf("ok: control %d %s\n", id, Shown(text).c_str());
  return true;
}

// Reads control kMessageBoxTextId of the current window, whatever kind of window that is.
bool RunExpectText(Session& session, const Arguments& arguments) {
  if (!NeedWindow(session)) return false;
  return ExpectControlText(session, kMessageBoxTextId, arguments[0]);
}

bool RunExpectControl(Session& session, const Arguments& arguments) {
  int id = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  return ExpectControlText(session, id, arguments[1]);
}

// The line height of an edit control, the height of its formatting rectangle, which
// the control's font decides. (The font itself cannot be asked for from another
// process here: this Wine answers WM_GETFONT across processes with 0.)
bool RunExpectLineHeight(Session& session, const Arguments& arguments) {
  int id = 0, expected = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  if (!ParseId(arguments[1], expected)) return Fail(session, "not a number of pixels: " + arguments[1]);
  HWND control = ControlById(session.current, id);
  if (!control) return Fail(session, "no control " + arguments[0]);
  // Zeroed first, so a control that does not fill in the rectangle reads as height 0.
  RECT area{};
  SendMessageA(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  const int height = static_cast<int>(area.bottom - area.top);
  if (height != expected)
    return Mismatch(session, "line height of control " + arguments[0], arguments[1], std::to_string(height));
  std::printf("ok: control %d has lines of %d pixels\n", id, height);
  return true;
}

// A control that exists and is hidden (or shown); an absent control fails both.
bool ExpectShown(Session& session, const Arguments& arguments, bool shown) {
  // IsWindowVisible is also false when a parent is hidden; the BOOL is turned into bool before
  // comparing with shown.
  int id = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  HWND control = ControlById(session.current, id);
  if (!control) return Fail(session, "no control " + arguments[0]);
  if ((IsWindowVisible(control) != FALSE) != shown)
    return Fail(session, "control " + arguments[0] + (shown ? " is hidden" : " is visible"));
  std::printf("ok: control %d %s\n", id, shown ? "visible" : "hidden");
  return true;
}

bool RunExpectHidden(Session& session, const Arguments& arguments) {
  return ExpectShown(session, arguments, false);
}

bool RunExpectVisible(Session& session, const Arguments& arguments) {
  return ExpectShown(session, arguments, true);
}

// Passes only when ControlById finds nothing under this id in the current window.
bool RunExpectAbsent(Session& session, const Arguments& arguments) {
  int id = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  if (ControlById(session.current, id)) return Fail(session, "control " + arguments[0] + " exists");
  std::printf("ok: control %d absent\n", id);
  return true;
}

// The Meter control's range and position, by its own messages.
bool RunExpectMeter(Session& session, const Arguments& arguments) {
  int range = 0;
  int position = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], range) ||
      !IdArgument(session, arguments[1], position))
    return false;
  // The meter is always looked up as control 201; WM_USER + 1 answers the range and WM_USER + 3
  // the position.
  HWND meter = ControlById(session.current, 201);
  DWORD_PTR seenRange = 0;
  DWORD_PTR seenPosition = 0;
  // SMTO_ABORTIFHUNG makes a hung window fail at once instead of after the 60 s limit.
  if (!meter ||
      !SendMessageTimeoutA(meter, WM_USER + 1, 0, 0, SMTO_ABORTIFHUNG, 60000, &seenRange) ||
      !SendMessageTimeoutA(meter, WM_USER + 3, 0, 0, SMTO_ABORTIFHUNG, 60000, &seenPosition))
    return Fail(session, "the meter does not answer");
  if (static_cast<int>(seenRange) != range || static_cast<int>(seenPosition) != position)
    return Fail(session, "meter: expected range " + arguments[0] + " position " + arguments[1] +
                             ", saw " + std::to_string(seenRange) + " and " +
                             std::to_string(seenPosition));
  std::printf("ok: meter range %d position %d\n", range, position);
  return true;
}

// The dialog's default button, as DM_GETDEFID reports it.
bool RunExpectDefault(Session& session, const Arguments& arguments) {
  // DM_GETDEFID puts DC_HASDEFID in the high word only when a default exists, so a dialog without
  // one fails here.
  int id = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(session.current, DM_GETDEFID, 0, 0, SMTO_ABORTIFHUNG, 60000, &answer))
    return Fail(session, "the dialog does not answer");
  if (HIWORD(answer) != DC_HASDEFID || LOWORD(answer) != id)
    return Fail(session, "default button: expected " + arguments[0] + ", saw " +
                             std::to_string(LOWORD(answer)));
  std::printf("ok: default button %d\n", id);
  return true;
}

// Posts input to a control as the user's key or click would arrive in its queue.
bool PostInput(Session& session, const Arguments& arguments, UINT message, WPARAM wParam,
               LPARAM lParam) {
  // Id 0 targets the current window itself; posting returns at once, before the program has
  // handled the input.
  int id = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  HWND control = id == 0 ? session.current : ControlById(session.current, id);
  if (!control) return Fail(session, "no control " + arguments[0]);
  PostMessageA(control, message, wParam, lParam);
  return true;
}

bool RunPostKey(Session& session, const Arguments& arguments) {
  // Only the key-down message is posted: space, with repeat count 1 in the low word and 0x39 as
  // the scan code.
  if (!PostInput(session, arguments, WM_KEYDOWN, VK_SPACE, 0x00390001)) return false;
  std::printf("posted a key press to %s\n", arguments[0].c_str());
  return true;
}

bool RunPostClick(Session& session, const Arguments& arguments) {
  // Only the button-down message is posted, at client point (3, 3).
  if (!PostInput(session, arguments, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3))) return false;
  std::printf("posted a left click to %s\n", arguments[0].c_str());
  return true;
}

// A command as another program could post it, whatever the button's state.
bool RunPostCommand(Session& session, const Arguments& arguments) {
  // Posted with no notification code and no control handle, and without checking that the button
  // exists, is visible or is enabled.
  int id = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  PostMessageA(session.current, WM_COMMAND, static_cast<WPARAM>(id), 0);
  std::printf("posted command %d\n", id);
  return true;
}

// The watch keeps recording after this step; expect-seen ends it and reads what it recorded.
bool RunWatch(Session& session, const Arguments& arguments) {
  int id = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  HWND control = ControlById(session.current, id);
  if (!control || !StartTextWatch(control)) return Fail(session, "cannot watch control " + arguments[0]);
  std::printf("watching control %d\n", id);
  return true;
}

// Needs no current window, since the watched control may be gone by now; EndTextWatch ends the
// watch here. On failure the line lists every text seen.
bool RunExpectSeen(Session& session, const Arguments& arguments) {
  const std::vector<std::string> seen = EndTextWatch();
  for (const std::string& text : seen)
    if (text == arguments[0]) {
      std::printf("ok: the watched control showed %s\n", Shown(text).c_str());
      return true;
    }
  std::string all;
  for (const std::string& text : seen) all += " " + Shown(text);
  return Fail(session, "the watched control never showed " + Shown(arguments[0]) + "; it showed" + all);
}

// A command sent, not posted: the step ends once the window's procedure has handled it.
bool RunSendCommand(Session& session, const Arguments& arguments) {
  // Waits until the window procedure returns, up to 60 s, so a command that opens a modal box
  // keeps this step waiting until that box closes.
  int id = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(session.current, WM_COMMAND, static_cast<WPARAM>(id), 0, SMTO_ABORTIFHUNG,
                           60000, &result))
    return Fail(session, "the window does not answer command " + arguments[0]);
  std::printf("sent command %d\n", id);
  return true;
}

// The current window is still there and visible.
bool RunExpectShown(Session& session, const Arguments&) {
  // Fails both when the window is gone (through NeedWindow) and when it is hidden.
  if (!NeedWindow(session)) return false;
  if (!IsWindowVisible(session.current)) return Fail(session, "the window is hidden");
  std::printf("ok: window %s shown\n", Shown(TextOf(session.current)).c_str());
  return true;
}

bool RunMoveWindow(Session& session, const Arguments& arguments) {
  int x = 0;
  int y = 0;
  // Coordinates are read by ParseId, so "-10" and "0x20" both work; the window's size and Z order
  // stay.
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], x) || !IdArgument(session, arguments[1], y))
    return false;
  if (!SetWindowPos(session.current, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
    return Fail(session, "cannot move the window");
  std::printf("moved the window to %d, %d\n", x, y);
  return true;
}

// The current window stands in the middle of the screen, as (screen + left - right) / 2
// places it.
bool RunExpectCentred(Session& session, const Arguments&) {
  // left - right is minus the width: a 300-pixel-wide window on a 1024-pixel screen belongs at
  // (1024 - 300) / 2 = 362, rounded toward zero.
  if (!NeedWindow(session)) return false;
  RECT frame;
  GetWindowRect(session.current, &frame);
  const int x = (GetSystemMetrics(SM_CXSCREEN) + frame.left - frame.right) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) + frame.top - frame.bottom) / 2;
  if (frame.left != x || frame.top != y)
    return Fail(session, "the window stands at " + std::to_string(frame.left) + ", " +
                             std::to_string(frame.top) + ", not centred at " + std::to_string(x) + ", " +
                             std::to_string(y));
  std::printf("ok: centred at %d, %d\n", x, y);
  return true;
}

// 0 is allowed and only yields the driver's time slice.
bool RunSleep(Session& session, const Arguments& arguments) {
  int ms = 0;
  if (!ParseId(arguments[0], ms) || ms < 0) return Fail(session, "not a number of ms: " + arguments[0]);
  Sleep(static_cast<DWORD>(ms));
  return true;
}

// A snapshot: counts the visible message boxes at this moment without waiting for more to come.
bool RunExpectBoxCount(Session& session, const Arguments& arguments) {
  int expected = 0;
  if (!NeedStub(session) || !IdArgument(session, arguments[0], expected)) return false;
  int count = 0;
  for (HWND window : VisibleWindowsOf(session.stub.id))
    if (ClassOf(window) == "#32770" && IsMessageBox(window)) ++count;
  if (count != expected)
    return Fail(session, "message boxes: expected " + arguments[0] + ", saw " + std::to_string(count));
  std::printf("ok: %d message box(es)\n", count);
  return true;
}

// The result comes from MessageBoxIcon, which may also give "icon" or "(no answer)", and these
// never equal an expected name.
bool RunExpectIcon(Session& session, const Arguments& arguments) {
  if (!NeedWindow(session)) return false;
  std::string icon = MessageBoxIcon(session.current);
  if (icon != arguments[0]) return Mismatch(session, "icon", arguments[0], icon);
  std::printf("ok: icon %s\n", icon.c_str());
  return true;
}

bool RunExpectButtons(Session& session, const Arguments& arguments) {
  if (!NeedWindow(session)) return false;
  // The expected list may name the buttons (IDYES,IDNO) or number them (6,7), in any order.
  std::vector<int> ids;
  size_t from = 0;
  // The condition is <= so the piece after the last comma is read too; an empty piece, as from
  // "IDYES,," or an empty argument, fails in ParseId.
  while (from <= arguments[0].size()) {
    size_t comma = arguments[0].find(',', from);
    if (comma == std::string::npos) comma = arguments[0].size();
    int id = 0;
    if (!IdArgument(session, arguments[0].substr(from, comma - from), id)) return false;
    ids.push_back(id);
    from = comma + 1;
  }
  // Sorted so the order in the script does not matter: "IDNO,IDYES" becomes 6,7.
  std::sort(ids.begin(), ids.end());
  std::string expected = JoinIds(ids);
  std::string seen = ButtonIdsOf(session.current);
  if (seen != expected) return Mismatch(session, "buttons", expected, seen);
  std::printf("ok: buttons %s\n", seen.c_str());
  return true;
}

// WM_SETTEXT is sent, not posted, so the text pointer stays valid until the control has copied it.
bool RunSetText(Session& session, const Arguments& arguments) {
  int id = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  HWND control = ControlById(session.current, id);
  DWORD_PTR result = 0;
  if (!control ||
      !SendMessageTimeoutA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(arguments[1].c_str()),
                           SMTO_ABORTIFHUNG, 60000, &result))
    return Fail(session, "cannot set the text of control " + arguments[0]);
  std::printf("set control %d to %s\n", id, Shown(arguments[1]).c_str());
  return true;
}

bool RunSetCheck(Session& session, const Arguments& arguments) {
  int id = 0;
  int state = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id) ||
      !IdArgument(session, arguments[1], state))
    return false;
  HWND box = ControlById(session.current, id);
  DWORD_PTR result = 0;
  // Any nonzero state checks the box; 0 clears it.
  if (!box || !SendMessageTimeoutA(box, BM_SETCHECK, state ? BST_CHECKED : BST_UNCHECKED, 0,
                                   SMTO_ABORTIFHUNG, 60000, &result))
    return Fail(session, "cannot set check box " + arguments[0]);
  std::printf("check box %d set to %d\n", id, state);
  return true;
}

// Clicks a button the way the dialog manager reports it, by a posted WM_COMMAND, so the
// driver never waits inside a box that the click opens. A message box must then go away.
bool RunPress(Session& session, const Arguments& arguments) {
  int id = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  HWND window = session.current;
  HWND button = ControlById(window, id);
  // Refuses a hidden or disabled button, since the user could not press it, unlike post-command.
  if (!button || !IsWindowVisible(button) || !IsWindowEnabled(button))
    return Fail(session, "no visible, enabled button " + arguments[0]);
  // Read before the post, because the box may be destroyed as soon as it handles the command.
  bool messageBox = IsMessageBox(window);
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  std::printf("pressed %d\n", id);
  if (!messageBox) return true;
  // After a box press the current window is cleared, so the next step must wait for a window
  // again; after a dialog press the step ends at once and the dialog stays current.
  session.current = nullptr;
  DWORD start = GetTickCount();
  // Passes once the box is destroyed or only hidden.
  while (IsWindow(window) && IsWindowVisible(window)) {
    if (GetTickCount() - start > session.timeoutMs)
      return Fail(session, "the message box stayed after the press");
    Sleep(kPollMs);
  }
  return true;
}

// Waits for the end of the program; a window that shows up meanwhile is a failure.
bool RunExpectExit(Session& session, const Arguments& arguments) {
  int expected = 0;
  if (!NeedStub(session) || !IdArgument(session, arguments[0], expected)) return false;
  // Windows already shown at the start are allowed to stay; only a window absent from this
  // snapshot fails the wait.
  std::vector<HWND> before = VisibleWindowsOf(session.stub.id);
  std::set<HWND> known(before.begin(), before.end());
  DWORD start = GetTickCount();
  DWORD code = 0;
  while (StubRunning(session.stub, &code)) {
    for (HWND window : VisibleWindowsOf(session.stub.id))
      if (!known.count(window))
        return Fail(session, "a window came while waiting for the end: " + Shown(TextOf(window)));
    if (GetTickCount() - start > session.timeoutMs)
      return Fail(session, "the process did not end within " +
                               std::to_string(session.timeoutMs / 1000) + " s");
    Sleep(kPollMs);
  }
  if (static_cast<int>(code) != expected)
    return Fail(session, "exit code " + std::to_string(code) + ", expected " +
                             std::to_string(expected));
  std::printf("ok: exit code %lu\n", code);
  session.current = nullptr;
  // Ends the record of the program and clears the current window, so later window steps need a new
  // run.
  EndStub(session.stub);
  return true;
}

// Waits for the end of an unattended run: its dialog may come and go, but a message
// box is a failure.
bool RunExpectQuietExit(Session& session, const Arguments& arguments) {
  // A dialog may come and go during the run, but any visible message box fails the step at once.
  int expected = 0;
  if (!NeedStub(session) || !IdArgument(session, arguments[0], expected)) return false;
  DWORD start = GetTickCount();
  DWORD code = 0;
  while (StubRunning(session.stub, &code)) {
    for (HWND window : VisibleWindowsOf(session.stub.id))
      if (ClassOf(window) == "#32770" && IsMessageBox(window))
        return Fail(session, "a message box came: " +
                                 Shown(TextOf(ControlById(window, kMessageBoxTextId))));
    if (GetTickCount() - start > session.timeoutMs)
      return Fail(session, "the process did not end within " +
                               std::to_string(session.timeoutMs / 1000) + " s");
    // A box shown and closed between two looks goes unseen; this loop looks every 20 ms.
    Sleep(20);
  }
  if (static_cast<int>(code) != expected)
    return Fail(session, "exit code " + std::to_string(code) + ", expected " +
                             std::to_string(expected));
  std::printf("ok: ended quietly with exit code %lu\n", code);
  session.current = nullptr;
  EndStub(session.stub);
  return true;
}

bool DriveLetter(Session& session, const std::string& text, char& letter) {
  // One letter of either case, turned to upper case: "d" gives 'D'.
  if (text.size() == 1 && std::isalpha(static_cast<unsigned char>(text[0]))) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return true;
  }
  return Fail(session, "not a drive letter: " + text);
}

// Puts the folder into the drive as its disk, then waits until the drive reports the
// folder's label, so that the program's next look at the drive finds the new disk.
bool RunInsertDisk(Session& session, const Arguments& arguments) {
  char letter = 0;
  if (!DriveLetter(session, arguments[0], letter)) return false;
  if (!InsertDisk(letter, arguments[1])) return Fail(session, "cannot insert " + arguments[1]);
  const std::string expected = FolderLabel(arguments[1]);
  DWORD start = GetTickCount();
  std::string label;
  // A failed read counts as not yet: on timeout, label holds the last text read.
  while (!DriveLabel(letter, label) || label != expected) {
    if (GetTickCount() - start > session.timeoutMs)
      return Mismatch(session, std::string("the label of drive ") + letter + ":", expected, label);
    Sleep(kPollMs);
  }
  std::printf("disk in %c: now %s, label %s\n", letter, arguments[1].c_str(), Shown(label).c_str());
  return true;
}

bool RunRemoveDrive(Session& session, const Arguments& arguments) {
  char letter = 0;
  if (!DriveLetter(session, arguments[0], letter)) return false;
  if (!RemoveDrive(letter)) return Fail(session, std::string("cannot remove drive ") + letter + ":");
  std::printf("drive %c: removed\n", letter);
  return true;
}

// Each argument count is the number of arguments that main checks for before calling; the
// functions index arguments only within it. The order is the help's order, and the all-null entry
// ends the table.
const Step kSteps[] = {
    {"timeout", 1, RunTimeout, "SECONDS: how long each later wait may take (default 300)"},
    {"env", 2, RunSetEnvironment, "NAME VALUE: set a variable for the program to start"},
    {"unset-env", 1, RunUnsetEnvironment, "NAME: remove a variable for the program to start"},
    {"run", 1, RunStart, "COMMANDLINE: start the program (its path first)"},
    {"wait-box", 0, RunWaitBox, "wait for a message box of the program; it becomes current"},
    {"wait-dialog", 0, RunWaitDialog, "wait for a dialog (no message box); it becomes current"},
    {"wait-titled", 1, RunWaitTitled, "TITLE: wait for a dialog with this title; it becomes current"},
    {"expect-shown", 0, RunExpectShown, "the current window is still there and visible"},
    {"expect-centred", 0, RunExpectCentred, "the current window stands in the middle of the screen"},
    {"move-window", 2, RunMoveWindow, "X Y: move the current window"},
    {"send-command", 1, RunSendCommand, "ID: send WM_COMMAND ID to the current window and wait for it"},
    {"describe", 0, RunDescribe, "print every visible window of the program"},
    {"read-title", 0, RunReadTitle, "print the current window's title"},
    {"read-control", 1, RunReadControl, "ID: print a control's text"},
    {"expect-title", 1, RunExpectTitle, "TEXT: the current window's title"},
    {"expect-text", 1, RunExpectText, "TEXT: the message box's text"},
    {"expect-control", 2, RunExpectControl, "ID TEXT: a control's text"},
    {"expect-line-height", 2, RunExpectLineHeight, "ID PIXELS: an edit control's line height"},
    {"expect-hidden", 1, RunExpectHidden, "ID: a control that exists and is hidden"},
    {"expect-visible", 1, RunExpectVisible, "ID: a control that exists and is visible"},
    {"expect-absent", 1, RunExpectAbsent, "ID: a control that does not exist"},
    {"expect-meter", 2, RunExpectMeter, "RANGE POSITION: the Meter control's words"},
    {"expect-default", 1, RunExpectDefault, "ID: the dialog's default button"},
    {"expect-box-count", 1, RunExpectBoxCount, "N: the program's visible message boxes"},
    {"post-key", 1, RunPostKey, "ID: post a key press to a control (0: the window itself)"},
    {"post-click", 1, RunPostClick, "ID: post a left click to a control (0: the window itself)"},
    {"post-command", 1, RunPostCommand, "ID: post WM_COMMAND ID to the current window"},
    {"sleep", 1, RunSleep, "MS: wait this long"},
    {"watch", 1, RunWatch, "ID: record every text the control shows until it is gone"},
    {"expect-seen", 1, RunExpectSeen, "TEXT: the watched control showed this text"},
    {"expect-icon", 1, RunExpectIcon, "none|stop|question|exclamation|information"},
    {"expect-buttons", 1, RunExpectButtons, "IDS: the push buttons, e.g. IDYES,IDNO"},
    {"set-text", 2, RunSetText, "ID TEXT: fill a control"},
    {"set-check", 2, RunSetCheck, "ID 0|1: clear or set a check box"},
    {"press", 1, RunPress, "ID: press a button (IDOK, IDCANCEL, IDYES, IDNO or a number)"},
    {"expect-exit", 1, RunExpectExit, "CODE: the program ends with this code and no new window"},
    {"expect-quiet-exit", 1, RunExpectQuietExit, "CODE: the program ends with this code and no box"},
    {"insert-disk", 2, RunInsertDisk, "LETTER FOLDER: the Linux folder becomes the removable drive's disk"},
    {"remove-drive", 1, RunRemoveDrive, "LETTER: the drive is removed"},
    {nullptr, 0, nullptr, nullptr},
};

}  // namespace

// The array ends in an entry whose name is null; callers walk it up to that entry.
const Step* KnownSteps() { return kSteps; }
