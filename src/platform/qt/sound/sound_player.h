// The sound plug-in's output: one QSoundEffect per wave file, loaded once.
#pragma once

#include "platform/qt/sound_output.h"

#include <QHash>

class QSoundEffect;

namespace qtdriver {

class SoundPlayer : public SoundOutput {
public:
    ~SoundPlayer() override;
    void play(const QString& path) override;

private:
    QHash<QString, QSoundEffect*> effects_;
};

}  // namespace qtdriver
