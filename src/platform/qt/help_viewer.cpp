#include "platform/qt/help_viewer.h"

#include <QFile>
#include <QTextBrowser>
#include <QUrl>

namespace qtdriver {
namespace {

const char kHelpDocument[] = ":/help/tavi-help.html";
constexpr int kWidth = 640;
constexpr int kHeight = 560;

}  // namespace

HelpViewer::~HelpViewer() {
    quit();
}

bool HelpViewer::showContents() {
    if (!QFile::exists(QLatin1String(kHelpDocument))) return false;
    if (!browser_) {
        // A window of its own beside the trainer, not owned by it: closing
        // the trainer ends help through HELP_QUIT.
        browser_ = new QTextBrowser;
        browser_->setAttribute(Qt::WA_DeleteOnClose);
        browser_->setOpenExternalLinks(true);
        browser_->setSource(QUrl(QStringLiteral("qrc") + QLatin1String(kHelpDocument)));
        browser_->setWindowTitle(browser_->documentTitle());
        browser_->resize(kWidth, kHeight);
    }
    browser_->home();
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
    return true;
}

void HelpViewer::quit() {
    delete browser_.data();
}

}  // namespace qtdriver
