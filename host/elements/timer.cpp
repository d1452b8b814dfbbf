// Timer: ticks every Interval milliseconds while Enabled, once a script gives it
// a non-zero interval; each tick runs the "TimerS" statement of its index. It
// has no widget, so it has only the members a timer has.

#include "host/element.h"
#include "host/members.h"

#include "script/errors.h"

#include <QTimer>

namespace host {

namespace {

class Timer final : public Element {
public:
    Timer(HostWindow &window, int index) : Element(window, timerKind(), index, nullptr)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, &Element::fire);
    }
    int interval() const { return m_interval; }
    bool enabled() const { return m_enabled; }
    void setInterval(int ms)
    {
        m_interval = ms;
        apply();
    }
    void setEnabled(bool on)
    {
        m_enabled = on;
        apply();
    }
    void copySettingsFrom(const Element &model) override
    {
        Element::copySettingsFrom(model);
        const auto &other = static_cast<const Timer &>(model);
        m_interval = other.m_interval;
        m_enabled = other.m_enabled;
        apply();
    }

private:
    void apply()
    {
        if (m_interval > 0 && m_enabled)
            m_timer.start(m_interval);
        else
            m_timer.stop();
    }
    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = true;
};

Timer &timer(Element &e)
{
    return static_cast<Timer &>(e);
}

const MemberTable<Element> &members()
{
    using Row = Member<Element>;
    static const MemberTable<Element> table({
        Row{u"interval", [](Element &e, Call &c) {
            if (!c.assigning())
                return c.giveLong(timer(e).interval());
            int32_t ms = 0;
            if (!c.assignedInteger(ms))
                return false;
            if (ms < 0 || ms > 65535)
                return invalidValue(c);
            timer(e).setInterval(ms);
            return true;
        }},
        Row{u"enabled", [](Element &e, Call &c) {
            return flagProperty(c, timer(e).enabled(), [&e](bool v) { timer(e).setEnabled(v); });
        }},
        Row{u"tag", [](Element &e, Call &c) { return textProperty(c, e.tag, [&e](const QString &v) { e.tag = v; }); }},
        Row{u"index", [](Element &e, Call &c) { return c.assigning() ? c.readOnly() : c.giveInteger(e.index()); }},
        Row{u"name", [](Element &e, Call &c) { return c.assigning() ? c.readOnly() : c.give(e.kind().arrayName); }},
    }, u"enabled");
    return table;
}

} // namespace

const KindInfo &timerKind()
{
    static const KindInfo info{
        ElementKind::Timer, QStringLiteral("Timer"), BindingTable::Timer,
        {QString(), QRect(), QRect(), false, false, 11.25, false},
        [](HostWindow &window, int index) -> std::unique_ptr<Element> { return std::make_unique<Timer>(window, index); },
        members,
    };
    return info;
}

} // namespace host
