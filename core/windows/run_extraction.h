// One extraction run: the core's entry for the Unzip command.
#pragma once

// Walks the whole archive under an abort point of its own. Returns 0 when the walk
// reached its end, 1 after Cancel at the overwrite question, 2 after any failure or
// abort; an output file left open by a failure is closed (the partial file stays).
int RunExtraction();
