// Makes the trainer's four sound cues as 16-bit mono PCM wave files:
//   miss.wav    a low buzz
//   hit.wav     a short click
//   finish.wav  two tones, the second higher
//   naming.wav  rising tones
// Build and run:  g++ -std=c++20 -O2 -o make_cues tools/make_cues.cpp && ./make_cues data
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPeak = 0.45 * 32767;

struct Tone {
    double frequency;  // Hz; 0 is silence
    double seconds;
    bool square = false;  // a buzz rather than a sine
};

// Short fades at both ends keep the speaker from clicking where we do not want it to.
double envelope(int i, int count) {
    const int fade = std::min(count / 4, kRate / 200);
    if (fade == 0) return 1;
    if (i < fade) return static_cast<double>(i) / fade;
    if (i > count - fade) return static_cast<double>(count - i) / fade;
    return 1;
}

std::vector<int16_t> render(const std::vector<Tone>& tones) {
    std::vector<int16_t> samples;
    for (const Tone& tone : tones) {
        const int count = static_cast<int>(tone.seconds * kRate);
        for (int i = 0; i < count; ++i) {
            const double phase = 2 * std::numbers::pi * tone.frequency * i / kRate;
            double value = tone.frequency == 0 ? 0 : std::sin(phase);
            if (tone.square) value = value >= 0 ? 0.6 : -0.6;
            samples.push_back(static_cast<int16_t>(kPeak * value * envelope(i, count)));
        }
    }
    return samples;
}

// A click: a decaying burst of a high tone.
std::vector<int16_t> click() {
    std::vector<int16_t> samples;
    const int count = kRate * 30 / 1000;
    for (int i = 0; i < count; ++i) {
        const double decay = std::exp(-8.0 * i / count);
        samples.push_back(static_cast<int16_t>(kPeak * decay * std::sin(2 * std::numbers::pi * 2400.0 * i / kRate)));
    }
    return samples;
}

void put16(std::FILE* f, uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

void put32(std::FILE* f, uint32_t v) {
    put16(f, static_cast<uint16_t>(v));
    put16(f, static_cast<uint16_t>(v >> 16));
}

bool writeWave(const std::string& path, const std::vector<int16_t>& samples) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);         // format chunk size
    put16(f, 1);          // PCM
    put16(f, 1);          // mono
    put32(f, kRate);
    put32(f, kRate * 2);  // bytes per second
    put16(f, 2);          // block align
    put16(f, 16);         // bits per sample
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    for (int16_t s : samples) put16(f, static_cast<uint16_t>(s));
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    const bool ok = writeWave(folder + "/miss.wav", render({{110, 0.25, true}})) &&
                    writeWave(folder + "/hit.wav", click()) &&
                    writeWave(folder + "/finish.wav", render({{660, 0.15}, {0, 0.04}, {880, 0.25}})) &&
                    writeWave(folder + "/naming.wav", render({{523, 0.1}, {659, 0.1}, {784, 0.1}, {1047, 0.2}}));
    if (!ok) std::perror(folder.c_str());
    return ok ? 0 : 1;
}
