#include "platform/qt/help_viewer.h"

#include <QFile>
#include <QKeySequence>
#include <QRect>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace qtdriver {
namespace {

const char kHelpFolder[] = ":/help/";
const char kHelpDocumentName[] = "tavi-help.html";
constexpr int kWidth = 640;
constexpr int kHeight = 560;

QString helpDocument() { return QLatin1String(kHelpFolder) + QLatin1String(kHelpDocumentName); }

// Centred on the trainer's window, and kept on its screen.
void placeOver(QWidget* window, const QWidget* over) {
    QRect frame(QPoint(0, 0), window->size());
    frame.moveCenter(over->frameGeometry().center());
    if (const QScreen* screen = over->screen()) {
        const QRect room = screen->availableGeometry();
        frame.moveLeft(qBound(room.left(), frame.left(), qMax(room.left(), room.right() - frame.width() + 1)));
        frame.moveTop(qBound(room.top(), frame.top(), qMax(room.top(), room.bottom() - frame.height() + 1)));
    }
    window->move(frame.topLeft());
}

}  // namespace

HelpViewer::~HelpViewer() {
    quit();
}

bool HelpViewer::carries(const QString& fileName) {
    return fileName == QLatin1String(kHelpDocumentName) && QFile::exists(helpDocument());
}

bool HelpViewer::showContents(QWidget* over) {
    if (!QFile::exists(helpDocument())) return false;
    if (!browser_) {
        // A window of its own beside the trainer, not owned by it: closing
        // the trainer ends help through HELP_QUIT.
        browser_ = new QTextBrowser;
        browser_->setAttribute(Qt::WA_DeleteOnClose);
        browser_->setOpenExternalLinks(true);
        browser_->setSource(QUrl(QStringLiteral("qrc") + helpDocument()));
        browser_->setWindowTitle(browser_->documentTitle());
        browser_->resize(kWidth, kHeight);
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), browser_);
        QObject::connect(escape, &QShortcut::activated, browser_.data(), &QWidget::close);
        if (over) placeOver(browser_, over);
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
