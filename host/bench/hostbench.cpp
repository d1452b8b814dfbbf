// Host benchmarks (figures, not tests): creating and moving 10,000 elements,
// bound events per second through a timer and through the routing alone, and
// the memory 100,000 bound events leave behind.
//
//   QT_QPA_PLATFORM=offscreen host_bench

#include "host/controlarray.h"
#include "host/element.h"
#include "host/host.h"
#include "host/hostwindow.h"

#include "platform/scripteddialogs.h"

#include <QApplication>
#include <QElapsedTimer>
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
    timerEvents();
    return 0;
}
