// Control identifiers of the main dialog and the password dialog. The dialog
// templates in resources/ use the same numbers; both sides must agree.
#pragma once

// Main dialog.
constexpr int kIntroTextId = 101;           // static: the intro text
constexpr int kOverwriteCheckId = 102;      // check box "&Overwrite files without prompting"
constexpr int kLongCommandTextId = 103;     // static: a command longer than 10 characters
constexpr int kHelpButtonId = 104;          // "&Help"
constexpr int kFolderLabelId = 105;         // static "Unzip to &folder: "
constexpr int kFolderFieldId = 106;         // edit: the target folder
constexpr int kStatusLineId = 109;          // static: the status line
constexpr int kCommandCheckId = 111;        // check box: run the command when done
constexpr int kAboutButtonId = 112;         // "&About"
constexpr int kArchiveManagerButtonId = 113; // "Run &Tarvel"
constexpr int kBrowseButtonId = 115;        // "&Browse..."
constexpr int kMeterId = 201;               // the Meter control, over the status line
constexpr int kUnzipButtonId = 1;           // "&Unzip" (IDOK)
constexpr int kCloseButtonId = 2;           // "&Close" (IDCANCEL)

// Password dialog.
constexpr int kPasswordLabelId = 401;
constexpr int kPasswordFieldId = 402;
constexpr int kPasswordOkId = 1;
constexpr int kPasswordCancelId = 2;
