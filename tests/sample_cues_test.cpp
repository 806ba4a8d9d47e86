// The sample settings with their sound cues, as ./run.sh and the installed
// launcher put them in the user's data folder: sound starts off but can be
// switched on, and every cue played is a wave file that exists there.
#include "finish_run.h"
#include "screen_commands.h"

#include "drill/commands.h"
#include "records/record_file.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(BYTE(b[at])) | uint32_t(BYTE(b[at + 1])) << 8 | uint32_t(BYTE(b[at + 2])) << 16 |
           uint32_t(BYTE(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) { return uint16_t(BYTE(b[at]) | BYTE(b[at + 1]) << 8); }

// A RIFF WAVE file of PCM samples whose sizes agree with each other and with the file.
void expectPlayableWave(const std::string& bytes) {
    ASSERT_GE(bytes.size(), 44u);
    ASSERT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(bytes, 4), bytes.size() - 8);
    ASSERT_EQ(bytes.substr(8, 4), "WAVE");
    bool format = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = le32(bytes, at + 4);
        ASSERT_LE(at + 8 + size, bytes.size()) << id << " chunk runs past the end";
        if (id == "fmt ") {
            ASSERT_GE(size, 16u);
            const uint16_t channels = le16(bytes, at + 10), bits = le16(bytes, at + 22);
            const uint32_t rate = le32(bytes, at + 12);
            EXPECT_EQ(le16(bytes, at + 8), 1) << "PCM";
            EXPECT_TRUE(channels == 1 || channels == 2);
            EXPECT_TRUE(bits == 8 || bits == 16);
            EXPECT_GE(rate, 8000u);
            EXPECT_EQ(le16(bytes, at + 20), channels * bits / 8) << "block align";
            EXPECT_EQ(le32(bytes, at + 16), rate * channels * bits / 8) << "bytes per second";
            format = true;
        } else if (id == "data") {
            EXPECT_TRUE(format) << "samples before their format";
            EXPECT_GT(size, 0u);
            return;
        }
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << "no data chunk";
}

class SampleCues : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(TAVI_SOURCE_DIR "/data"))
            if (entry.path().extension() == ".wav" || entry.path().filename() == "TAVI.INI")
                std::filesystem::copy_file(entry.path(), directory() / entry.path().filename());
    }
};

TEST_F(SampleCues, SoundSwitchedOnPlaysEveryCueFromTheDataFolder) {
    start();
    const UINT soundState = GetMenuState(GetMenu(app.mainWindow), IDM_SOUND, MF_BYCOMMAND);
    EXPECT_FALSE(soundState & MF_GRAYED);  // there are cues to play
    EXPECT_FALSE(soundState & MF_CHECKED);  // but the trainer starts quiet
    chooseCommand(IDM_SOUND);
    ASSERT_TRUE(menuChecked(IDM_SOUND));

    // A run with a miss that earns a place, then one too slow for the full table.
    headless::typeChar('A');
    headless::typeChar('Q');
    answerName("ソラ");
    typeTimed(kAlphabetText.substr(1), 100);
    pressKey(VK_RETURN);
    for (HallOfFameEntry& entry : hallOfFame.atoz) {
        entry = HallOfFameEntry{"Fast", 26, 1000, 0, 0};
        entry.checkValue = entryCheck(entry);
    }
    typeTimed(kAlphabetText, 100);

    std::set<std::string> played;
    for (const headless::SoundCall& call : headless::sounds()) {
        SCOPED_TRACE(call.path);
        EXPECT_TRUE(call.flags & SND_FILENAME);
        const std::filesystem::path file = directory() / call.path;
        ASSERT_TRUE(std::filesystem::is_regular_file(file));
        if (played.insert(call.path).second) expectPlayableWave(readBytes(file));
    }
    EXPECT_EQ(played, (std::set<std::string>{"miss.wav", "hit.wav", "naming.wav", "finish.wav"}));
}

}  // namespace
