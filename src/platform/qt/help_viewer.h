// WinHelpA on Linux: our help document, built into the program, in a browser
// window of our own. Any help file name the program asks for means it.
#pragma once

#include <QPointer>

class QTextBrowser;

namespace qtdriver {

class HelpViewer {
public:
    ~HelpViewer();
    // False when the program was built without its help document.
    bool showContents();
    void quit();

private:
    QPointer<QTextBrowser> browser_;
};

}  // namespace qtdriver
