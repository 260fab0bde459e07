// The "Run &Tarvel" button: opens this self-extractor in the archive manager that
// the system has registered.
#pragma once

// 1 when the archive manager was started; 0 when it was not (after message 27 when
// none is registered or Shift is held down, silently when its start failed).
int OpenInArchiveManager();
