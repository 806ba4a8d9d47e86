// The least a Qt Widgets program does to show a window: one widget, painted once. With
// TAVI_QUIT_AFTER_FIRST_FRAME set it ends as soon as that first frame is out, as the trainer does
// under the same switch, so that both start-ups can be timed side by side.
// usage: qt_first_frame_floor [text]   (text: the frame also shows one line of Japanese, so the
// font database and a Japanese font are paid for as by any Qt program that shows such text)
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class Window : public QWidget {
public:
    explicit Window(bool withText) : withText_(withText) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (withText_) painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("タヴィ"));
        // After the flush that follows this paint.
        if (qEnvironmentVariableIsSet("TAVI_QUIT_AFTER_FIRST_FRAME")) QTimer::singleShot(0, [] { std::_Exit(0); });
    }

private:
    bool withText_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Window window(argc > 1 && qstrcmp(argv[1], "text") == 0);
    window.setWindowTitle(QStringLiteral("floor"));
    // Where the trainer opens: a quarter of the screen in, half the screen in size.
    const QRect screen = window.screen()->geometry();
    window.setGeometry(screen.width() / 4, screen.height() / 4, screen.width() / 2, screen.height() / 2);
    window.show();
    return application.exec();
}
