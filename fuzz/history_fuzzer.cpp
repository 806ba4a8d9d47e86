// Any bytes as TAVI.HIS through the program's reader. Every run it keeps must come from a whole line
// (one ended by LF) that parses, in the order of the file, and a line that parses must be the one the
// program would write for what was read: nothing the program did not write gets through.
#include "scratch_directory.h"

#include "app/application.h"
#include "platform/headless/headless.h"
#include "progress/history_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string recordPath;
std::string historyPath;

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "history_fuzzer: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    headless::install();
    const std::string folder = makeScratchDirectory();
    recordPath = folder + "/TAVI.ARE";
    historyPath = folder + "/TAVI.HIS";
    app.recordPath = recordPath.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeWholeFile(historyPath, data, size);
    loadHistory();

    // The runs each whole line gives, read here line by line.
    std::vector<uint64_t> expected[kDrillKinds];
    const char* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    while (const void* found = start < size ? std::memchr(text + start, '\n', size - start) : nullptr) {
        const size_t newline = size_t(static_cast<const char*>(found) - text);
        size_t length = newline - start;
        if (length && text[start + length - 1] == '\r') --length;
        HistoryLine line;
        if (parseHistoryLine(text + start, length, line)) {
            char written[kHistoryLineSize];
            const int writtenLength = formatHistoryLine(line, written);
            if (size_t(writtenLength) != length + 2 || std::memcmp(written, text + start, length) != 0)
                finding("a line that parses is not the one the program writes");
            if (line.kind >= kDrillKinds) finding("a drill outside the table");
            expected[line.kind].push_back(line.speed);
        }
        start = newline + 1;
    }
    for (int kind = 0; kind < kDrillKinds; ++kind)
        if (drillHistory[kind].speeds != expected[kind]) finding("the reader kept other runs than the lines give");
    return 0;
}
