#pragma once
// Runs the velmora tool as a script would, capturing its output.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/profile/profile_test_support.h"

namespace testing_support {

struct VelmoraResult {
    int status;
    std::string out, err;
};

// `args` are passed through the shell as they stand; output goes through
// files in `dir`.
inline VelmoraResult Velmora(const ScratchDir& dir, const std::string& args) {
    const std::string out = dir / "stdout", err = dir / "stderr";
    const int raw = std::system((std::string(VELMORA_CLI) + " " + args + " >" + out + " 2>" + err).c_str());
    const Bytes o = ReadBytes(out), e = ReadBytes(err);
    return {WEXITSTATUS(raw), std::string(o.begin(), o.end()), std::string(e.begin(), e.end())};
}

}  // namespace testing_support
