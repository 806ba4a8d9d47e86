// The sound cues live in a plug-in (sound/): Qt Multimedia and the audio
// libraries it brings cost a start-up time and memory every run would pay,
// while most runs play no cue at all. The driver loads it at the first cue.
#pragma once

#include <QString>

namespace qtdriver {

// PlaySoundA(SND_FILENAME | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT): a wave
// file plays without blocking; a cue that finds a sound still playing is
// dropped; a missing file or no sound device is silence.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const QString& path) = 0;
};

// What the plug-in exports: a new output, owned by the caller.
using CreateSoundOutput = SoundOutput* (*)();
inline constexpr char kCreateSoundOutput[] = "taviCreateSoundOutput";
inline constexpr char kSoundPluginFile[] = "tavi_sound.so";

}  // namespace qtdriver
