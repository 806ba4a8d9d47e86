// PlaySoundA(SND_FILENAME | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT): a wave
// file plays without blocking; a cue that finds its sound still playing is
// dropped; a missing file or no sound device is silence.
#pragma once

#include <QHash>
#include <QString>

class QSoundEffect;

namespace qtdriver {

class SoundPlayer {
public:
    ~SoundPlayer();
    void play(const QString& path);
    void stopAll();

private:
    QHash<QString, QSoundEffect*> effects_;  // one per file, loaded once
};

}  // namespace qtdriver
