// Host benchmarks (figures, not tests): creating and moving 10,000 elements,
// labels made one by one against QLabels set up alike, closing a window of
// 30,000 elements against Qt's own teardown of as many labels, bound events
// per second through a timer and through the routing alone, and the memory
// 100,000 bound events leave behind.
//
//   QT_QPA_PLATFORM=offscreen host_bench

#include "host/controlarray.h"
#include "host/element.h"
#include "host/host.h"
#include "host/hostwindow.h"

#include "platform/fonts.h"
#include "platform/scripteddialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <fstream>

namespace {

// Resident memory of this process, in kilobytes.
long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 20, '\n');
    }
    return -1;
}

struct Bench {
    platform::ScriptedDialogs dialogs;
    host::Host host{host::HostVariant::Stub, dialogs};
    Bench()
    {
        host.engine().addObject(u"QOR", host.qorObject());
        host.onProgramEnd = [](int) {};
    }
    void run(const char16_t *code)
    {
        if (!host.addCode(QString::fromStdU16String(code)))
            std::fprintf(stderr, "code failed\n");
    }
};

void elements()
{
    Bench bench;
    bench.run(u"Sub Make\r\n  For i = 1 To 10000\r\n    QOR.LoadObjectX QOR.Label, i\r\n  Next\r\nEnd Sub\r\n"
              u"Sub Place\r\n  For i = 1 To 10000\r\n    QOR.Label(i).Move (i Mod 15), (i Mod 4), 1, 0.5\r\n"
              u"    QOR.Label(i).Visible = True\r\n  Next\r\nEnd Sub\r\n");
    bench.host.window().show();
    QElapsedTimer clock;
    clock.start();
    bench.host.run(QStringLiteral("Make"));
    const qint64 made = clock.restart();
    bench.host.run(QStringLiteral("Place"));
    const qint64 placed = clock.restart();
    QApplication::processEvents();
    const qint64 painted = clock.elapsed();
    std::printf("10,000 LoadObjectX: %lld ms; moving and showing them: %lld ms; first paint: %lld ms\n",
                made, placed, painted);
}

// The yardstick of a label: a QLabel set up as the host sets one up, red text
// on a transparent background in the design font, hidden, sized to its text.
QLabel *makeQtLabel(QWidget *parent, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->hide();
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    label->setGeometry(32, 24, 46, 21);
    label->setFont(font);
    label->setText(QStringLiteral("Label1"));
    label->adjustSize();
    return label;
}

double microseconds(const QElapsedTimer &clock, int count)
{
    return double(clock.nsecsElapsed()) / 1e3 / count;
}

void labels()
{
    const int count = 10000;
    const QFont font = platform::designFont(QStringLiteral("Comic Sans MS"), 11.25, platform::Weight::Bold);
    QWidget parent;
    parent.show();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i)
        makeQtLabel(&parent, font);
    const double qtUs = microseconds(clock, count);

    Bench bench;
    bench.run(u"Sub Make\r\n  For i = 1 To 10000\r\n    QOR.LoadObjectX QOR.Label, i\r\n  Next\r\nEnd Sub\r\n");
    bench.host.window().show();
    clock.restart();
    bench.host.run(QStringLiteral("Make"));
    const double hostUs = microseconds(clock, count);
    std::printf("a label made: %.1f us; a QLabel set up alike: %.1f us (%.2fx)\n", hostUs, qtUs, hostUs / qtUs);
}

void teardown()
{
    const int count = 30000;
    auto *bench = new Bench;
    // Hidden, as loaded: Qt paints overlapping siblings by a recursion per
    // sibling, which 30,000 shown ones take beyond the stack.
    bench->run(u"Sub Make\r\n  For i = 1 To 30000\r\n    QOR.LoadObjectX QOR.Label, i\r\n"
               u"    QOR.Label(i).Move (i Mod 15), (i Mod 4), 1, 0.5\r\n  Next\r\nEnd Sub\r\n");
    bench->host.window().show();
    bench->host.run(QStringLiteral("Make"));
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    delete &bench->host.window();
    const qint64 hostNs = clock.nsecsElapsed();
    delete bench;

    // Qt's own teardown: a window deleting as many labels, its children.
    const QFont font = platform::designFont(QStringLiteral("Comic Sans MS"), 11.25, platform::Weight::Bold);
    auto *window = new QWidget;
    for (int i = 0; i < count; ++i)
        makeQtLabel(window, font);
    window->show();
    QApplication::processEvents();
    clock.restart();
    delete window;
    const qint64 qtNs = clock.nsecsElapsed();
    std::printf("closing a window of %d labels: %.1f ms; Qt deleting a window of as many: %.1f ms (%.2fx)\n", count,
                double(hostNs) / 1e6, double(qtNs) / 1e6, double(hostNs) / double(qtNs));
}

void timerEvents()
{
    Bench bench;
    bench.run(u"Dim n\r\n");
    bench.host.run(QStringLiteral("QOR.ObjectSub \"TimerS\", \"Tick\", 0 : QOR.Timer(0).Interval = 1"));
    host::Element *timer = bench.host.window().array(host::ElementKind::Timer).element(0);
    int ticks = 0;
    // Count the ticks the program's own 1 ms timer delivers in two seconds.
    bench.run(u"Sub Tick\r\n  n = n + 1\r\nEnd Sub\r\n");
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(2000, [&] { QCoreApplication::exit(0); });
    QApplication::exec();
    vbs::Variant n;
    bench.host.engine().evaluate(u"n", n);
    ticks = n.isEmpty() ? 0 : int(n.asLong());
    std::printf("timer with Interval 1 and a one-line handler: %d events in %lld ms (%.0f/s)\n", ticks,
                clock.elapsed(), ticks * 1000.0 / double(clock.elapsed()));

    // The routing alone: the path a tick takes, from the element to the bound
    // statement, here a sub with an empty body.
    bench.run(u"Sub Tick\r\nEnd Sub\r\n");
    bench.host.run(QStringLiteral("QOR.ObjectSub \"TimerS\", \"Tick : n = n + 1\", 0"));
    bench.host.run(QStringLiteral("n = 0"));
    const long before = residentKilobytes();
    clock.restart();
    for (int i = 0; i < 100000; ++i)
        timer->fire();
    const qint64 routed = clock.elapsed();
    const long after = residentKilobytes();
    bench.host.engine().evaluate(u"n", n);
    std::printf("%d bound events routed: %lld ms (%.0f/s); resident memory %ld KB before, %ld KB after\n",
                int(n.asLong()), routed, 100000 * 1000.0 / double(routed), before, after);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    elements();
    labels();
    teardown();
    timerEvents();
    return 0;
}
