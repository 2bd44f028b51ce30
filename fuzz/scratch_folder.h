#pragma once
// The fuzz targets' folder for the files they write: VELMORA_FUZZ_DIR
// (scripts/fuzz makes and removes it, since libFuzzer ends without running
// destructors), or one of their own removed at exit; on tmpfs where there
// is one, since every input goes through a file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

struct ScratchFolderHolder {
    std::string path;
    bool owned = false;
    ScratchFolderHolder() {
        if (const char* given = std::getenv("VELMORA_FUZZ_DIR")) {
            path = given;
            return;
        }
        path = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/velmora-fuzz-XXXXXX";
        if (!mkdtemp(path.data())) std::abort();
        owned = true;
    }
    ~ScratchFolderHolder() {
        if (owned) std::filesystem::remove_all(path);
    }
};

inline const std::string& ScratchFolder() {
    static const ScratchFolderHolder folder;
    return folder.path;
}

inline void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

}  // namespace fuzz
