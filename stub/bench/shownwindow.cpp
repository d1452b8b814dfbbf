// The yardstick for a compiled program's start-up: the least a dynamically
// linked Qt program does to show a window, one label in the font the programs'
// windows use, and end as soon as the window is up. shownwindow.qor is the
// same for a compiled QOR program; README (Handing a program on) compares the
// two with farm-bench.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Hello from QOR!"));
    QFont font(QStringLiteral("Comic Neue"));
    font.setPointSizeF(11.25);
    font.setBold(true);
    label.setFont(font);
    label.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
