#pragma once
// A C stream closed when it goes out of scope; release() it to close it
// explicitly and check the result.
#include <cstdio>
#include <memory>

struct StdioClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioClose>;
