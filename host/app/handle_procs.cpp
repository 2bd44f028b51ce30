#include "host/app/handle_procs.h"

#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

struct HostHandleBlock {
    std::vector<uint8_t> bytes;
    int locks = 0;
};

namespace {

constexpr int32_t kMaxHandleSize = 1 << 28;

// Every block not yet disposed: a filter keeps its parameter handle for
// the life of the process, and the host frees what is left when it ends.
struct LiveHandles {
    std::unordered_map<HostHandle, std::unique_ptr<HostHandleBlock>> blocks;
};
LiveHandles& Live() {
    static LiveHandles live;
    return live;
}

HostHandle NewHandle(int32_t size) {
    if (size < 0 || size > kMaxHandleSize) return nullptr;
    try {
        auto block = std::make_unique<HostHandleBlock>();
        block->bytes.assign(std::size_t(size), 0);
        HostHandle handle = block.get();
        Live().blocks.emplace(handle, std::move(block));
        return handle;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Only blocks of this host are disposed, each once.
void DisposeHandle(HostHandle handle) { Live().blocks.erase(handle); }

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

std::span<uint8_t> HandleBytes(HostHandle handle) {
    if (!handle || !Live().blocks.contains(handle)) return {};
    return handle->bytes;
}
