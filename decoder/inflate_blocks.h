// The block readers of a Deflate stream.
#pragma once

// Reads one block header (BFINAL into *last) and decodes the block: the block
// operation's result, 1 when the header's bits ran out, 2 for the reserved type 3.
int InflateBlock(int* last);

// Decode one block whose 3 header bits have been dropped. 0: end of block reached;
// 1: damaged data or data exhausted; 2: an over-subscribed code (dynamic only).
int InflateFixed();
int InflateDynamic();
