// Any bytes as TAVI.KEY through the program's reader. The reader must give figures its own file can
// hold (misses and timed strokes within the strokes expected), or zero for anything that is not a
// whole key file; what it read must survive a merge of nothing, byte for byte. Most mutations of
// a whole file break its hash, where the reader stops: the mutator mends it, so that the fuzzer
// gets past the check to the figures.
#include "scratch_directory.h"

#include "app/application.h"
#include "platform/headless/headless.h"
#include "progress/key_file.h"
#include "records/atomic_save.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Three in four mutants of a file of the right size get their hash mended; the rest keep
// testing the check itself.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (size == kKeyFileSize && seed % 4 != 0) {
        const DWORD hash = keyFileHash(data, kKeyFileSize - 4);
        for (int b = 0; b < 4; ++b) data[kKeyFileSize - 4 + b] = uint8_t(hash >> (8 * b));
    }
    return size;
}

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

    const HANDLE lock = takeSaveLock(app.recordPath);
    const bool merged = mergeKeyFile(KeyFigures{}, lock);
    if (lock != INVALID_HANDLE_VALUE) releaseSaveLock(lock);
    // A damaged file was set aside, and that was told.
    std::filesystem::remove(keyPath + ".bad");
    headless::clearLogs();
    if (!merged) finding("the merge could not write the file");
    if (!(keyTotals == loaded)) finding("merging nothing changed the figures");
    const std::vector<char> written = fileBytes();
    if (whole && (written.size() != size || memcmp(written.data(), data, size) != 0))
        finding("a whole file was not written back byte for byte");
    keyTotals = KeyFigures{};
    loadKeyFigures();
    if (!(keyTotals == loaded)) finding("the written file read back differently");
    return 0;
}
