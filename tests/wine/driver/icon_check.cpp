#include "icon_check.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "window_view.h"

namespace {

// An icon handle belongs to the process that loaded it, so the stub's icon cannot be
// compared by handle: the driver reads the control's pixels from the screen and draws
// each standard icon itself on the same background for comparison.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> bits;
};

HBITMAP MakeSurface(HDC dc, int width, int height, uint32_t** bits) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* memory = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
  *bits = static_cast<uint32_t*>(memory);
  return bitmap;
}

// Tests in parallel share one screen, so another program's window may cover the box.
bool Uncovered(HWND control) {
  RECT area;
  if (!GetWindowRect(control, &area)) return false;
  HWND box = GetAncestor(control, GA_ROOT);
  const POINT corners[] = {{area.left, area.top},
                           {area.right - 1, area.top},
                           {area.left, area.bottom - 1},
                           {area.right - 1, area.bottom - 1}};
  for (POINT corner : corners) {
    HWND seen = WindowFromPoint(corner);
    if (!seen || GetAncestor(seen, GA_ROOT) != box) return false;
  }
  return true;
}

// Reads the control's pixels from the screen.
bool Capture(HWND control, Pixels& pixels) {
  RECT area;
  if (!GetClientRect(control, &area)) return false;
  pixels.width = area.right;
  pixels.height = area.bottom;
  if (pixels.width <= 0 || pixels.height <= 0) return false;
  POINT origin = {0, 0};
  ClientToScreen(control, &origin);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  uint32_t* bits = nullptr;
  HBITMAP surface = MakeSurface(screen, pixels.width, pixels.height, &bits);
  HGDIOBJ old = SelectObject(memory, surface);
  bool copied = BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, origin.x, origin.y,
                       SRCCOPY);
  GdiFlush();
  if (copied) pixels.bits.assign(bits, bits + pixels.width * pixels.height);
  SelectObject(memory, old);
  DeleteObject(surface);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return copied;
}

// The icon drawn as a static control draws it: over the whole client area.
Pixels Render(LPCSTR standardIcon, int width, int height, uint32_t background) {
  Pixels pixels{width, height, {}};
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  uint32_t* bits = nullptr;
  HBITMAP surface = MakeSurface(screen, width, height, &bits);
  HGDIOBJ old = SelectObject(memory, surface);
  for (int i = 0; i < width * height; ++i) bits[i] = background;
  DrawIconEx(memory, 0, 0, LoadIconA(nullptr, standardIcon), width, height, 0, nullptr,
             DI_NORMAL);
  GdiFlush();
  pixels.bits.assign(bits, bits + width * height);
  SelectObject(memory, old);
  DeleteObject(surface);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

int Differences(const Pixels& a, const Pixels& b) {
  int count = 0;
  for (size_t i = 0; i < a.bits.size() && i < b.bits.size(); ++i)
    if ((a.bits[i] & 0xFFFFFF) != (b.bits[i] & 0xFFFFFF)) ++count;
  return count;
}

HWND IconControlOf(HWND box) {
  for (const ControlView& control : ControlsOf(box))
    if (control.className == "Static" && (control.style & SS_TYPEMASK) == SS_ICON)
      return control.visible ? control.window : nullptr;
  return nullptr;
}

}  // namespace

std::string MessageBoxIcon(HWND box) {
  HWND control = IconControlOf(box);
  if (!control) return "none";
  DWORD_PTR icon = 0;
  // A box that does not answer tells nothing about its icon: that is no match for
  // any expectation, "none" included.
  if (!SendMessageTimeoutA(control, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 60000, &icon))
    return "(no answer)";
  if (!icon) return "none";
  Pixels shown;
  bool captured = false;
  // The box is raised above every other window for the capture and put back after it.
  HWND root = GetAncestor(control, GA_ROOT);
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  for (int attempt = 0; attempt < 50 && !captured; ++attempt) {
    SetWindowPos(root, HWND_TOPMOST, 0, 0, 0, 0, keep);
    Sleep(100);
    captured = Uncovered(control) && Capture(control, shown) && !shown.bits.empty() &&
               Uncovered(control);
  }
  SetWindowPos(root, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
  if (!captured) {
    std::printf("  (the icon stayed covered by another window; its pixels were not compared)\n");
    return "icon";
  }
  struct Candidate {
    const char* name;
    LPCSTR icon;
  };
  const Candidate candidates[] = {{"stop", IDI_HAND},
                                  {"question", IDI_QUESTION},
                                  {"exclamation", IDI_EXCLAMATION},
                                  {"information", IDI_ASTERISK}};
  // The corner pixel is background for all four standard icons.
  uint32_t background = shown.bits[0];
  const char* best = "icon";
  const int allowed = shown.width * shown.height / 50;  // at most 2% of the pixels may differ
  int fewest = shown.width * shown.height;
  for (const Candidate& candidate : candidates) {
    int count = Differences(shown, Render(candidate.icon, shown.width, shown.height, background));
    if (count < fewest) {
      fewest = count;
      best = count <= allowed ? candidate.name : "icon";
    }
  }
  if (std::string(best) == "icon")
    std::printf("  (the icon's pixels match no standard icon: %d of %d differ at best)\n", fewest,
                shown.width * shown.height);
  return best;
}
