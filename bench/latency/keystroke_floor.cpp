// The least a Qt Widgets program does to answer a key with pixels: one widget that, on each key
// press, fills the top half of itself (where the trainer's strip is) in the other of two colours,
// through update() and paintEvent as any Qt program draws. The latency probe presses keys in it
// and in the trainer in the same run.
#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

class Window : public QWidget {
public:
    Window() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->isAutoRepeat()) return;
        lit_ = !lit_;
        update(band());
    }

    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect() & band(), lit_ ? QColor(255, 0, 0) : QColor(255, 255, 255));
        painter.fillRect(event->rect() & QRect(0, height() / 2, width(), height() - height() / 2), Qt::white);
    }

private:
    QRect band() const { return QRect(0, 0, width(), height() / 2); }

    bool lit_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Window window;
    window.setWindowTitle(QStringLiteral("keystroke floor"));
    window.setGeometry(0, 0, 640, 480);
    window.show();
    return application.exec();
}
