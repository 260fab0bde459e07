#include "ui/meter.h"

#include "core/memory_helpers.h"
#include "ui/unzipping_text.h"

namespace {

// The two words in the window's extra bytes.
constexpr int kRangeIndex = 0;
constexpr int kPositionIndex = 2;
constexpr int kMeterExtraBytes = 4;

constexpr WORD kInitialRange = 100;
constexpr WORD kInitialPosition = 50;

// A 6-point "MS Sans Serif" in the Shift-JIS character set, selected into dc; returns the
// font selected before, or null when the font could not be made (nothing selected then).
HFONT SelectMeterFont(HDC dc) {
  LOGFONTA description;
  FillBytes(&description, 0, sizeof description);
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  description.lfHeight = GetDeviceCaps(display, LOGPIXELSY) * -6 / 72;
  if (display != nullptr) DeleteDC(display);
  description.lfCharSet = SHIFTJIS_CHARSET;
  lstrcpyA(description.lfFaceName, "MS Sans Serif");
  HFONT font = CreateFontIndirectA(&description);
  if (font == nullptr) return nullptr;
  return static_cast<HFONT>(SelectObject(dc, font));
}

// Puts the previous font back and deletes the meter font that this deselects.
void RestoreFont(HDC dc, HFONT previous) {
  if (previous == nullptr) return;
  HGDIOBJ meterFont = SelectObject(dc, previous);
  if (meterFont != nullptr) DeleteObject(meterFont);
}

// Swaps the text and background colours of dc.
void ExchangeColours(HDC dc) {
  COLORREF replacedText = SetTextColor(dc, GetBkColor(dc));
  SetBkColor(dc, replacedText);
}

void StoreWord(HWND window, int index, WPARAM value) {
  SetWindowWord(window, index, static_cast<WORD>(value));
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

void PaintMeter(HWND window) {
  LONG range = static_cast<WORD>(SendMessageA(window, kMeterGetRange, 0, 0));
  LONG position = static_cast<WORD>(SendMessageA(window, kMeterGetPosition, 0, 0));
  if (range == 0) {
    range = 1;
    position = 0;
  }
  char text[kUnzippingTextSize];
  FormatUnzippingText(text, sizeof text);

  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  HFONT previousFont = SelectMeterFont(dc);
  SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHT));
  SetTextAlign(dc, TA_CENTER | TA_TOP | TA_NOUPDATECP);
  // The filled part: highlight background, highlight-text letters.
  ExchangeColours(dc);

  RECT client;
  GetClientRect(window, &client);
  const LONG width = client.right;
  const LONG height = client.bottom;
  const LONG filled = width * position / range;
  RECT part;
  SetRect(&part, 0, 0, filled, height);

  const int length = lstrlenA(text);
  const int x = width / 2;
  // A quarter of the free height above the text; a control lower than the text puts
  // it far below the control, where nothing of it shows.
  // Without a measured height the unfilled part's text sits as if the letters had none.
  SIZE letter;
  const bool measured = GetTextExtentPoint32A(dc, "X", 1, &letter) != FALSE;
  const LONG letterHeight = measured ? letter.cy : 0;
  const int y = static_cast<int>(static_cast<DWORD>(height - letterHeight) >> 2);
  // When the measurement fails the filled part keeps what the screen shows.
  if (measured) ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &part, text, length, nullptr);

  // The unfilled part in the ordinary colours.
  part.left = filled;
  part.right = width;
  ExchangeColours(dc);
  ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &part, text, length, nullptr);

  RestoreFont(dc, previousFont);
  EndPaint(window, &paint);
}

}  // namespace

LRESULT CALLBACK MeterWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SendMessageA(window, kMeterSetRange, kInitialRange, 0);
      SendMessageA(window, kMeterSetPosition, kInitialPosition, 0);
      return 0;
    case WM_PAINT:
      PaintMeter(window);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case kMeterSetRange:
      StoreWord(window, kRangeIndex, wParam);
      return 0;
    case kMeterGetRange:
      return static_cast<WORD>(GetWindowWord(window, kRangeIndex));
    case kMeterSetPosition:
      StoreWord(window, kPositionIndex, wParam);
      return 0;
    case kMeterGetPosition:
      return static_cast<WORD>(GetWindowWord(window, kPositionIndex));
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

ATOM RegisterMeterClass(HINSTANCE module) {
  WNDCLASSA meterClass;
  FillBytes(&meterClass, 0, sizeof meterClass);
  meterClass.style = CS_HREDRAW | CS_VREDRAW;
  meterClass.lpfnWndProc = MeterWindowProc;
  meterClass.cbWndExtra = kMeterExtraBytes;
  meterClass.hInstance = module;
  meterClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  meterClass.lpszClassName = "Meter";
  return RegisterClassA(&meterClass);
}
