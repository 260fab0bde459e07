// The stub's ParameterBlock: the builder finds it in the file by its marker and
// fills it. It must stay in initialised data, exactly once, and the marker bytes
// must occur nowhere else in the file (the build checks this after linking):
// so no code compares against the marker as a constant; the header check takes
// it from this block.
#include "core/parameter_block.h"

__attribute__((section(".data"), used))
extern const volatile ParameterBlockRecord ParameterBlock = {
    {'H', 'V', 'Q', 0x01, 's', 'f', 'x', 0x02}, 0, 0, 0, 0, 0, 0, {0, 0}, 0, 0, 0, {0}, 0};
