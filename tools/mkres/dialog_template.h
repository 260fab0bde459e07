// Dialog template sources (see resources/main_dialog.dlg for the format) and the
// classic in-memory DLGTEMPLATE that Windows builds a dialog from.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The template bytes, followed by 8 zero bytes.
std::vector<uint8_t> BuildDialogTemplate(const std::string& path);
