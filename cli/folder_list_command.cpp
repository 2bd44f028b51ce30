// velmora list: a folder's .icc and .icm profiles as the open dialog lists them.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "hostapi/error.h"
#include "profile/file_list.h"
#include "profile/icc_profile.h"

int RunList(std::span<const std::string_view> args) {
    const CommandLine line(args, {"--class=", "--sort=", "--json"});
    if (!line.ok || line.operands.size() != 1) return kExitUsage;
    const std::string_view sort = line.Value("--sort");
    // An absent --sort leaves `sort` empty, which sorts as "name" does below.
    if (line.Has("--sort") && sort != "name" && sort != "desc")
        return RefuseArgument("--sort must be name or desc");
    // A device class of fewer than four characters is padded with spaces
    // ("RGB" is 'RGB ').
    uint32_t deviceClass = 0;
    if (line.Has("--class")) {
        const std::string_view sig = line.Value("--class");
        if (sig.empty() || sig.size() > 4)
            return RefuseArgument("--class must be a signature of one to four characters");
        // "RGB" becomes "RGB " and "prtr" is kept as is; the view is copied so that the c_str
        // terminator makes five chars for IccSig.
        const std::string padded = std::string(sig) + std::string(4 - sig.size(), ' ');
        deviceClass = IccSig(reinterpret_cast<const char(&)[5]>(*padded.c_str()));
    }

    const std::string folder(line.operands[0]);
    struct stat st;
    // A missing path or a plain file is refused here with the folder's name before LoadFileList is
    // called.
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return ReportFailure("Error opening folder: " + folder);
    icDataClass profile;
    FileList list;
    try {
        list.LoadFileList(&profile, folder.c_str(), true, true, deviceClass);
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    // Only "desc" sorts with 1; "name" and no --sort both sort with 0.
    list.SortFileList(sort == "desc" ? 1 : 0);

    const bool json = line.Has("--json");
    // JSON output is one array with a comma before each item after the first; text output is one
    // tab-separated line of five fields per profile.
    if (json) std::printf("[");
    for (int i = 0; i < list.count; ++i) {
        const FileListItem* item = list.GetItem(i);
        if (json) {
            std::printf("%s{\"file\":%s,\"deviceClass\":%s,\"colorSpace\":%s,\"pcs\":%s,\"description\":%s}",
                        i ? "," : "", JsonString(item->fileName).c_str(), JsonString(item->deviceClass).c_str(),
                        JsonString(item->colorSpace).c_str(), JsonString(item->pcs).c_str(),
                        JsonString(item->description).c_str());
        } else {
            std::printf("%s\t%s\t%s\t%s\t%s\n", item->fileName, item->deviceClass, item->colorSpace, item->pcs,
                        item->description);
        }
    }
    if (json) std::printf("]\n");
    return 0;
}
