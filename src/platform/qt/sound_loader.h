// The driver's side of the sound plug-in: found and loaded at the first cue,
// beside the program (a build folder) or in the installed plug-in folder. No
// plug-in is silence, as no sound device is.
#pragma once

#include "platform/qt/sound_output.h"

#include <memory>

namespace qtdriver {

class SoundLoader {
public:
    void play(const QString& path);
    void stopAll() { output_.reset(); }

private:
    bool load();

    std::unique_ptr<SoundOutput> output_;
    bool tried_ = false;
};

}  // namespace qtdriver
