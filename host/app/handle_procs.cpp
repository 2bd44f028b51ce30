#include "host/app/handle_procs.h"

#include <new>
#include <vector>

struct HostHandleBlock {
    std::vector<uint8_t> bytes;
    int locks = 0;
};

namespace {

constexpr int32_t kMaxHandleSize = 1 << 28;

HostHandle NewHandle(int32_t size) {
    if (size < 0 || size > kMaxHandleSize) return nullptr;
    auto* block = new (std::nothrow) HostHandleBlock;
    if (block) block->bytes.assign(std::size_t(size), 0);
    return block;
}

void DisposeHandle(HostHandle handle) { delete handle; }

void* LockHandle(HostHandle handle, uint8_t) {
    if (!handle) return nullptr;
    ++handle->locks;
    // A block of size 0 still answers a pointer the filter may keep.
    return handle->bytes.empty() ? static_cast<void*>(handle) : handle->bytes.data();
}

// Unlocking an unlocked handle is allowed and changes nothing.
void UnlockHandle(HostHandle handle) {
    if (handle && handle->locks > 0) --handle->locks;
}

HandleProcs g_procs = {NewHandle, DisposeHandle, LockHandle, UnlockHandle};

}  // namespace

HandleProcs* HostHandleProcs() { return &g_procs; }
