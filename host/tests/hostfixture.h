#pragma once

// A host of either variant with scripted boxes and a recording opener, and the
// helpers the host tests share: run a program, find an element, click it.

#include "host/controlarray.h"
#include "host/element.h"
#include "host/host.h"
#include "host/hostwindow.h"
#include "host/opener.h"

#include "platform/scripteddialogs.h"
#include "script/engine.h"

#include <gtest/gtest.h>

#include <QTest>

// Readable QStrings in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace hosttest {

class RecordingOpener final : public host::Opener {
public:
    void open(const host::OpenAction &action) override { opened.push_back(action); }
    std::vector<host::OpenAction> opened;
};

class HostFixture : public testing::Test {
protected:
    explicit HostFixture(host::HostVariant variant = host::HostVariant::Stub) : m_host(variant, dialogs, &opener)
    {
        m_host.onProgramEnd = [this](int status) { endStatus = status; };
        m_host.onScriptError = [this](const vbs::EngineError &error) { errors.push_back(error); };
        m_host.engine().addObject(u"QOR", m_host.qorObject());
        m_host.engine().addObject(u"XB", m_host.xbObject());
    }

    // Adds `code` and runs MAIN, as the stub does.
    bool start(const QString &code)
    {
        return m_host.addCode(code) && m_host.run(QStringLiteral("MAIN"));
    }
    // The value of a global expression, as text.
    QString eval(const QString &expression)
    {
        vbs::Variant result;
        if (!m_host.engine().evaluate(expression.toStdU16String(), result))
            return QStringLiteral("<error %1>").arg(m_host.engine().error().number);
        std::u16string text;
        if (result.isString())
            return QString::fromStdU16String(std::u16string(result.str()));
        m_host.engine().evaluate((QStringLiteral("CStr(") + expression + QStringLiteral(")")).toStdU16String(), result);
        return result.isString() ? QString::fromStdU16String(std::u16string(result.str())) : QString();
    }
    host::HostWindow &window() { return m_host.window(); }
    host::Element *element(host::ElementKind kind, int index) { return window().array(kind).element(index); }
    QWidget *widget(host::ElementKind kind, int index)
    {
        host::Element *e = element(kind, index);
        return e ? e->widget() : nullptr;
    }
    void click(host::ElementKind kind, int index)
    {
        QWidget *w = widget(kind, index);
        ASSERT_NE(w, nullptr);
        // Near the left edge, where option buttons and check boxes have their box.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    }

    platform::ScriptedDialogs dialogs;
    RecordingOpener opener;
    int endStatus = -1;
    std::vector<vbs::EngineError> errors;
    host::Host m_host;
};

} // namespace hosttest
