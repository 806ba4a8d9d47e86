#include "platform/qt/sound/sound_player.h"

#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace qtdriver {

SoundPlayer::~SoundPlayer() {
    qDeleteAll(effects_);
}

void SoundPlayer::play(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || QMediaDevices::audioOutputs().isEmpty()) return;
    const QString key = file.absoluteFilePath();
    QSoundEffect*& effect = effects_[key];
    if (!effect) {
        effect = new QSoundEffect;
        effect->setSource(QUrl::fromLocalFile(key));  // loads in the background; play() waits for it
    }
    if (effect->status() == QSoundEffect::Error) return;
    // One sound at a time, as with one wave device: a cue that finds it busy is dropped.
    for (const QSoundEffect* other : std::as_const(effects_))
        if (other->isPlaying()) return;
    effect->play();
}

}  // namespace qtdriver

extern "C" Q_DECL_EXPORT qtdriver::SoundOutput* taviCreateSoundOutput() {
    return new qtdriver::SoundPlayer;
}
