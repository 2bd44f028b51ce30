// Fuzz target of the filter host's PNG reading (and writing what it read).
#include "fuzz/image_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::FuzzImageFile(data, size, "png");
}
