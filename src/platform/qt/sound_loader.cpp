#include "platform/qt/sound_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace qtdriver {

void SoundLoader::play(const QString& path) {
    if (!tried_) {
        tried_ = true;
        if (!load()) std::fprintf(stderr, "tavi: no sound plug-in %s found; the cues stay silent\n", kSoundPluginFile);
    }
    if (output_) output_->play(path);
}

bool SoundLoader::load() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // TAVI_SOUND_PLUGIN_DIR: the installed plug-in folder relative to the installed program.
    for (const QString& folder : {programFolder.path(), programFolder.filePath(QStringLiteral(TAVI_SOUND_PLUGIN_DIR))}) {
        const QString file = QDir(folder).filePath(QString::fromLatin1(kSoundPluginFile));
        if (!QFileInfo::exists(file)) continue;
        QLibrary library(file);  // stays loaded for the rest of the run: the output's code lives there
        const auto create = reinterpret_cast<CreateSoundOutput>(library.resolve(kCreateSoundOutput));
        if (!create) {
            std::fprintf(stderr, "tavi: %s\n", qPrintable(library.errorString()));
            continue;
        }
        output_.reset(create());
        return true;
    }
    return false;
}

}  // namespace qtdriver
