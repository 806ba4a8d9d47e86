#include "scratch_directory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <stdlib.h>

namespace {

std::filesystem::path scratch;

void removeScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

[[noreturn]] void fail(const char* what) {
    std::perror(what);
    std::abort();
}

}  // namespace

std::string makeScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavi-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) fail("mkdtemp");
    scratch = pattern;
    std::atexit(removeScratch);
    return pattern;
}

void writeWholeFile(const std::string& path, const unsigned char* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) fail(path.c_str());
    if (size != 0 && std::fwrite(data, 1, size, file) != size) fail(path.c_str());
    if (std::fclose(file) != 0) fail(path.c_str());
}
