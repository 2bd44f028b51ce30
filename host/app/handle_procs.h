#pragma once
// The host's handle procedures: blocks of memory a filter keeps between
// calls (its stored parameter). Blocks live until disposed or process end,
// when the host frees those left.
#include "hostapi/host_interface.h"

#include <cstdint>
#include <span>

HandleProcs* HostHandleProcs();

// The bytes of a block made by HostHandleProcs()->newProc.
std::span<uint8_t> HandleBytes(HostHandle handle);
