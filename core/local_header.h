// One member of the archive, from the byte after its local file header signature
// to the byte after its data (and data descriptor).
#pragma once

// Reads the member's header, name and extra field, then creates the folder of a
// folder entry, or builds the file's target path, creates its folders, settles
// overwriting, checks the password of an encrypted member and extracts it, or
// skips the data of a member the user chose not to overwrite. Every failure ends
// the run.
void ProcessLocalHeader();
