#include "decoder/inflate.h"

uint8_t* InflateWindow;

int Inflate() {
  return 1;
}
