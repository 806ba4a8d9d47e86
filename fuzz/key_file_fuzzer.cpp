// Any bytes as TAVI.KEY through the program's reader. The reader must give figures its own file can
// hold (misses and timed strokes within the strokes expected), or zero for anything that is not a
// whole key file; what it read must survive a merge of nothing, byte for byte.
#include "scratch_directory.h"

#include "app/application.h"
#include "platform/headless/headless.h"
#include "progress/key_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string recordPath;
std::string keyPath;

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "key_file_fuzzer: %s\n", what);
    std::abort();
}

std::vector<char> fileBytes() {
    std::ifstream file(keyPath, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    headless::install();
    const std::string folder = makeScratchDirectory();
    recordPath = folder + "/TAVI.ARE";
    keyPath = folder + "/TAVI.KEY";
    app.recordPath = recordPath.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeWholeFile(keyPath, data, size);
    keyTotals = KeyFigures{};
    loadKeyFigures();
    const KeyFigures loaded = keyTotals;
    for (const KeyFigure& key : loaded.keys)
        if (key.misses > key.expected || key.timedCount > key.expected) finding("figures the file cannot hold");
    KeyFigures decoded;
    const bool whole = decodeKeyFigures(data, size, decoded);
    if (!(decoded == loaded)) finding("the loader and the decoder disagree");
    if (!whole && !(loaded == KeyFigures{})) finding("a damaged file gave figures");

    if (!mergeKeyFile(KeyFigures{})) finding("the merge could not write the file");
    if (!(keyTotals == loaded)) finding("merging nothing changed the figures");
    const std::vector<char> written = fileBytes();
    if (whole && (written.size() != size || memcmp(written.data(), data, size) != 0))
        finding("a whole file was not written back byte for byte");
    keyTotals = KeyFigures{};
    loadKeyFigures();
    if (!(keyTotals == loaded)) finding("the written file read back differently");
    return 0;
}
