// Help on Linux: our help document, built into the program, in a browser
// window of our own. WinHelpA with any file name, and ShellExecuteA of the
// document's own name, mean it.
#pragma once

#include <QPointer>

class QString;
class QTextBrowser;
class QWidget;

namespace qtdriver {

class HelpViewer {
public:
    ~HelpViewer();
    // The program carries a document of this file name.
    static bool carries(const QString& fileName);
    // Opens the window centred on over (when given) or brings it to the front; false when
    // the program was built without its help document.
    bool showContents(QWidget* over);
    void quit();

private:
    QPointer<QTextBrowser> browser_;
};

}  // namespace qtdriver
