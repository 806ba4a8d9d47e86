// Writes the seed key files of key_file_fuzzer from the program's own encoder:
//   make_key_seeds fuzz/corpus/key_file
#include "progress/key_file.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void writeSeed(const std::string& folder, const char* name, const KeyFigures& figures, size_t cut = 0) {
    std::vector<BYTE> bytes(kKeyFileSize);
    encodeKeyFigures(figures, bytes.data());
    bytes.resize(bytes.size() - cut);
    const std::string path = folder + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::perror(path.c_str());
    if (file) std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_key_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    KeyFigures figures{};
    writeSeed(folder, "zero.key", figures);
    for (int i = 0; i < kDrawnKeys; ++i) figures.keys[i] = {DWORD(40 + i), DWORD(i % 7), DWORD(30 + i), DWORD(9000 + 17 * i)};
    writeSeed(folder, "practised.key", figures);
    writeSeed(folder, "cut-short.key", figures, 5);
    return 0;
}
