#include "steps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "icon_check.h"
#include "window_view.h"

namespace {

using Arguments = std::vector<std::string>;
constexpr DWORD kPollMs = 100;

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

bool Mismatch(Session& session, const std::string& what, const std::string& expected,
              const std::string& seen) {
  return Fail(session, what + ": expected " + Shown(expected) + ", saw " + Shown(seen));
}

bool NeedStub(Session& session) {
  if (session.stub.process) return true;
  return Fail(session, "no program started yet (use run first)");
}

bool NeedWindow(Session& session) {
  if (!NeedStub(session)) return false;
  if (session.current && IsWindow(session.current)) return true;
  return Fail(session, "no current window (use wait-box or wait-dialog first)");
}

// A number, or a standard dialog result name such as IDOK.
bool ParseId(const std::string& text, int& id) {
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
  long value = std::strtol(text.c_str(), &end, 0);
  if (text.empty() || *end != '\0') return false;
  id = static_cast<int>(value);
  return true;
}

bool IdArgument(Session& session, const std::string& text, int& id) {
  if (ParseId(text, id)) return true;
  return Fail(session, "not a control id: " + text);
}

// Waits for a visible window of the program that is (or is not) a message box.
bool WaitWindow(Session& session, bool messageBox) {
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
    DWORD code = 0;
    if (!StubRunning(session.stub, &code))
      return Fail(session, std::string("the process ended before a ") + kind + " came");
    if (GetTickCount() - start > session.timeoutMs)
      return Fail(session, std::string("no ") + kind + " within " +
                               std::to_string(session.timeoutMs / 1000) + " s");
    Sleep(kPollMs);
  }
}

bool RunTimeout(Session& session, const Arguments& arguments) {
  int seconds = 0;
  if (!ParseId(arguments[0], seconds) || seconds <= 0)
    return Fail(session, "not a number of seconds: " + arguments[0]);
  session.timeoutMs = static_cast<DWORD>(seconds) * 1000;
  return true;
}

bool RunSetEnvironment(Session& session, const Arguments& arguments) {
  if (!SetEnvironmentVariableA(arguments[0].c_str(), arguments[1].c_str()))
    return Fail(session, "cannot set " + arguments[0]);
  std::printf("environment: %s=%s\n", arguments[0].c_str(), arguments[1].c_str());
  return true;
}

bool RunUnsetEnvironment(Session& session, const Arguments& arguments) {
  SetEnvironmentVariableA(arguments[0].c_str(), nullptr);
  (void)session;
  std::printf("environment: %s removed\n", arguments[0].c_str());
  return true;
}

bool RunStart(Session& session, const Arguments& arguments) {
  if (session.stub.process) return Fail(session, "a program was already started");
  return StartStub(arguments[0], session.stub);
}

bool RunWaitBox(Session& session, const Arguments&) { return WaitWindow(session, true); }

bool RunWaitDialog(Session& session, const Arguments&) { return WaitWindow(session, false); }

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

bool ExpectControlText(Session& session, int id, const std::string& expected) {
  HWND control = ControlById(session.current, id);
  if (!control) return Fail(session, "no control " + std::to_string(id));
  std::string text = TextOf(control);
  if (text != expected) return Mismatch(session, "control " + std::to_string(id), expected, text);
  std::printf("ok: control %d %s\n", id, Shown(text).c_str());
  return true;
}

bool RunExpectText(Session& session, const Arguments& arguments) {
  if (!NeedWindow(session)) return false;
  return ExpectControlText(session, kMessageBoxTextId, arguments[0]);
}

bool RunExpectControl(Session& session, const Arguments& arguments) {
  int id = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  return ExpectControlText(session, id, arguments[1]);
}

bool RunExpectHidden(Session& session, const Arguments& arguments) {
  int id = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  HWND control = ControlById(session.current, id);
  if (control && IsWindowVisible(control))
    return Fail(session, "control " + arguments[0] + " is visible");
  std::printf("ok: control %d %s\n", id, control ? "hidden" : "absent");
  return true;
}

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
  while (from <= arguments[0].size()) {
    size_t comma = arguments[0].find(',', from);
    if (comma == std::string::npos) comma = arguments[0].size();
    int id = 0;
    if (!IdArgument(session, arguments[0].substr(from, comma - from), id)) return false;
    ids.push_back(id);
    from = comma + 1;
  }
  std::sort(ids.begin(), ids.end());
  std::string expected = JoinIds(ids);
  std::string seen = ButtonIdsOf(session.current);
  if (seen != expected) return Mismatch(session, "buttons", expected, seen);
  std::printf("ok: buttons %s\n", seen.c_str());
  return true;
}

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

// Clicks a button the way the dialog manager reports it, by a posted WM_COMMAND, so the
// driver never waits inside a box that the click opens. A message box must then go away.
bool RunPress(Session& session, const Arguments& arguments) {
  int id = 0;
  if (!NeedWindow(session) || !IdArgument(session, arguments[0], id)) return false;
  HWND window = session.current;
  HWND button = ControlById(window, id);
  if (!button || !IsWindowVisible(button) || !IsWindowEnabled(button))
    return Fail(session, "no visible, enabled button " + arguments[0]);
  bool messageBox = IsMessageBox(window);
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  std::printf("pressed %d\n", id);
  if (!messageBox) return true;
  session.current = nullptr;
  DWORD start = GetTickCount();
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
  EndStub(session.stub);
  return true;
}

const Step kSteps[] = {
    {"timeout", 1, RunTimeout, "SECONDS: how long each later wait may take (default 300)"},
    {"env", 2, RunSetEnvironment, "NAME VALUE: set a variable for the program to start"},
    {"unset-env", 1, RunUnsetEnvironment, "NAME: remove a variable for the program to start"},
    {"run", 1, RunStart, "COMMANDLINE: start the program (its path first)"},
    {"wait-box", 0, RunWaitBox, "wait for a message box of the program; it becomes current"},
    {"wait-dialog", 0, RunWaitDialog, "wait for a dialog (no message box); it becomes current"},
    {"describe", 0, RunDescribe, "print every visible window of the program"},
    {"read-title", 0, RunReadTitle, "print the current window's title"},
    {"read-control", 1, RunReadControl, "ID: print a control's text"},
    {"expect-title", 1, RunExpectTitle, "TEXT: the current window's title"},
    {"expect-text", 1, RunExpectText, "TEXT: the message box's text"},
    {"expect-control", 2, RunExpectControl, "ID TEXT: a control's text"},
    {"expect-hidden", 1, RunExpectHidden, "ID: a control that is hidden or absent"},
    {"expect-icon", 1, RunExpectIcon, "none|stop|question|exclamation|information"},
    {"expect-buttons", 1, RunExpectButtons, "IDS: the push buttons, e.g. IDYES,IDNO"},
    {"set-text", 2, RunSetText, "ID TEXT: fill a control"},
    {"press", 1, RunPress, "ID: press a button (IDOK, IDCANCEL, IDYES, IDNO or a number)"},
    {"expect-exit", 1, RunExpectExit, "CODE: the program ends with this code and no new window"},
    {nullptr, 0, nullptr, nullptr},
};

}  // namespace

const Step* KnownSteps() { return kSteps; }
