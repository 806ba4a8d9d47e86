// Writes seeds for shaping_triggers_fuzzer from installed fonts' GSUB and GPOS tables:
//   make_font_seeds OUTPUT_FOLDER FONT...
// Each font gives three inputs: both tables, GSUB alone and GPOS alone. A font that is missing or
// not a single TrueType or OpenType face is passed over, so the seeds are what this machine has.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

uint32_t be(const Bytes& bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | bytes[at + i];
    return value;
}

// The table of that tag, empty where the font has none or the directory does not fit the file.
Bytes table(const Bytes& font, const char* tag) {
    if (font.size() < 12) return {};
    const uint32_t count = be(font, 4, 2);
    for (uint32_t i = 0; i < count && 12 + 16 * (i + 1) <= font.size(); ++i) {
        const size_t record = 12 + 16 * i;
        if (std::string(font.begin() + record, font.begin() + record + 4) != tag) continue;
        const uint32_t offset = be(font, record + 8, 4), length = be(font, record + 12, 4);
        if (offset > font.size() || length > font.size() - offset) return {};
        return Bytes(font.begin() + offset, font.begin() + offset + length);
    }
    return {};
}

void write(const std::filesystem::path& path, const Bytes& gsub, const Bytes& gpos) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t size = uint32_t(gsub.size());
    const unsigned char prefix[4] = {uint8_t(size >> 24), uint8_t(size >> 16), uint8_t(size >> 8), uint8_t(size)};
    out.write(reinterpret_cast<const char*>(prefix), 4);
    out.write(reinterpret_cast<const char*>(gsub.data()), std::streamsize(gsub.size()));
    out.write(reinterpret_cast<const char*>(gpos.data()), std::streamsize(gpos.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_font_seeds OUTPUT_FOLDER FONT...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    int written = 0;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const Bytes font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const Bytes gsub = table(font, "GSUB"), gpos = table(font, "GPOS");
        if (gsub.empty() && gpos.empty()) continue;
        const std::string name = std::filesystem::path(argv[i]).stem().string();
        write(folder / (name + "-both"), gsub, gpos);
        write(folder / (name + "-gsub"), gsub, {});
        write(folder / (name + "-gpos"), {}, gpos);
        ++written;
    }
    if (written == 0) {
        std::fprintf(stderr, "make_font_seeds: none of the fonts has a GSUB or GPOS table\n");
        return 1;
    }
    return 0;
}
