// The yardstick for a compiled program's start-up: a bare Qt Widgets program
// that shows one window and ends once it is shown, as startup.qor does.

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(320, 297);
    window.setWindowTitle(QStringLiteral("QOR"));
    window.show();
    QApplication::processEvents();
    return 0;
}
