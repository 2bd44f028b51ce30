// Fuzz target of the settings file: any bytes read as the settings file.
// What the reader gives back is terminated where the window code expects
// text, and written and read again it stays the same record.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hostapi/settings_file.h"
#include "fuzz/scratch_folder.h"

namespace {

template <std::size_t N>
void ExpectTerminated(const char (&text)[N]) {
    if (!std::memchr(text, 0, N)) std::abort();
}

void ExpectUsable(const SettingsRecord& record) {
    if (record.marker != 0x01000000) std::abort();
    ExpectTerminated(record.lastFile.path);
    ExpectTerminated(record.lastFile.drive);
    ExpectTerminated(record.lastFile.dir);
    ExpectTerminated(record.lastFile.fname);
    ExpectTerminated(record.lastFile.ext);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::ScratchFolder() + "/settings.dat";
    const std::string again = fuzz::ScratchFolder() + "/again.dat";
    // The profile folder is the scratch folder itself; finding it makes it
    // the current directory, which is set back after each read since
    // libFuzzer names its corpus folders relative to it.
    const std::string folders[] = {fuzz::ScratchFolder() + "/none/", fuzz::ScratchFolder() + "/"};
    fuzz::WriteInput(file, data, size);

    const int here = open(".", O_RDONLY | O_DIRECTORY);
    SettingsRecord record;
    ReadSettings(record, file, folders);
    ExpectUsable(record);

    WriteSettings(record, again);
    SettingsRecord reread;
    ReadSettings(reread, again, folders);
    if (here < 0 || fchdir(here) != 0) std::abort();
    close(here);
    if (std::memcmp(&record, &reread, sizeof record) != 0) std::abort();
    return 0;
}
