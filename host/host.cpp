#include "host.h"

#include "controlarray.h"
#include "element.h"
#include "hostwindow.h"
#include "opener.h"
#include "host/pictures/picturefile.h"
#include "qorobject.h"
#include "scriptobjects.h"

#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "script/errorreport.h"
#include "script/errors.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace host {

namespace {

const char *const kErrorText = "ERROR: IN QOR CODE OR IN ACTIVEX OBJECTX";
const char *const kErrorTitle = "ERROR:";

} // namespace

Host::Host(HostVariant variant, platform::Dialogs &dialogs, Opener *opener)
    : m_variant(variant), m_dialogs(dialogs), m_opener(opener ? opener : &desktopOpener()),
      m_qor(new QorObject(*this))
{
    // A compiled program ignores the time-out, as the console host does.
    m_engine.setTimeout(0);
    m_engine.onIdle = [this] { runWaiting(); };
    installPictureHook(m_engine);
}

void Host::installPictureHook(vbs::Engine &engine)
{
    engine.hooks.loadPicture = [](std::u16string_view fileName, vbs::Variant &picture) {
        pictures::Picture loaded;
        if (!fileName.empty()) {
            const QString name = QString::fromStdU16String(std::u16string(fileName));
            if (!QFileInfo::exists(name))
                return 53; // File not found
            std::optional<pictures::Picture> read = pictures::loadPictureFile(name);
            if (!read)
                return 481; // Invalid picture
            loaded = std::move(*read);
        }
        picture = vbs::Variant::object(new PictureHandle(std::move(loaded)));
        return 0;
    };
}

Host::~Host()
{
    // A host on its way out serves no more events, and the engine bound
    // statements ran in may already be gone.
    m_ended = true;
    m_eventEngine = nullptr;
    // Engines the host owns hold QOR: they let go of it before it goes.
    m_engine.reset();
    if (m_window) {
        m_window->markUnloaded();
        delete m_window.data();
    }
}

vbs::Object *Host::qorObject() const
{
    return m_qor.get();
}

vbs::Object *Host::xbObject()
{
    return window().xb().handle();
}

HostWindow &Host::window()
{
    if (!m_window)
        m_window = new HostWindow(*this);
    return *m_window;
}

HostWindow *Host::loadedWindow() const
{
    return m_window && !m_window->isUnloaded() ? m_window.data() : nullptr;
}

void Host::unloadWindow()
{
    HostWindow *window = m_window.data();
    if (!window)
        return;
    m_window.clear();
    window->markUnloaded();
    window->hide();
    // The window may be in the middle of one of its own events (a click whose
    // statement failed): it goes once that event is over.
    window->deleteLater();
    m_waiting.clear();
    m_waitingTimers.clear();
    if (m_variant == HostVariant::Editor)
        m_eventEngine = nullptr;
}

vbs::Engine *Host::eventEngine() const
{
    return m_variant == HostVariant::Stub ? const_cast<vbs::Engine *>(&m_engine) : m_eventEngine;
}

bool Host::busy() const
{
    vbs::Engine *events = eventEngine();
    return m_running > 0 || m_engine.busy() || (events && events->busy());
}

bool Host::run(const QString &statement)
{
    vbs::Engine *engine = eventEngine();
    if (!engine || m_ended || statement.isEmpty())
        return false;
    ++m_running;
    const bool ok = engine->executeStatement(statement.toStdU16String());
    --m_running;
    if (!ok && !vbs::err::isStop(engine->error().number))
        reactToError(engine->error());
    runWaiting();
    return ok;
}

bool Host::addCode(const QString &code)
{
    ++m_running;
    const bool ok = m_engine.addCode(code.toStdU16String());
    --m_running;
    if (!ok && !vbs::err::isStop(m_engine.error().number))
        reactToError(m_engine.error());
    return ok;
}

void Host::reactToError(const vbs::EngineError &error)
{
    if (m_ended)
        return;
    ++m_running; // events wait while the box is open
    // The box keeps its one line; what failed and where is in its detail, the
    // only place a compiled program's user can read it.
    m_dialogs.messageBox(kErrorText, kErrorTitle, platform::Buttons::Ok, platform::Icon::Critical,
                         platform::DefaultButton::First, platform::encodeSystemText(vbs::errorDetailText(error)));
    --m_running;
    if (onScriptError)
        onScriptError(error);
    if (settingsOf(m_variant).afterError == ErrorAction::EndProgram)
        endProgram(1);
    else
        unloadWindow();
}

void Host::dispatch(const Element &element, const QString &statement)
{
    if (m_ended || statement.isEmpty())
        return;
    if (busy()) {
        const bool timer = element.kind().kind == ElementKind::Timer;
        if (timer && !m_waitingTimers.insert(&element).second)
            return;
        m_waiting.push_back({statement, timer ? &element : nullptr});
        return;
    }
    run(statement);
}

void Host::runWaiting()
{
    while (!busy() && !m_ended && !m_waiting.empty()) {
        Waiting next = m_waiting.front();
        m_waiting.pop_front();
        if (next.timer)
            m_waitingTimers.erase(next.timer);
        run(next.statement);
    }
}

void Host::xend()
{
    if (settingsOf(m_variant).xend == EndAction::EndProgram) {
        endProgram(0);
        return;
    }
    // The engines may be running the very statement that called XEND: the engine
    // stops it cleanly once this method returns.
    m_engine.reset();
    if (m_eventEngine)
        m_eventEngine->reset();
    m_eventEngine = nullptr;
}

void Host::windowClosed()
{
    if (settingsOf(m_variant).afterError == ErrorAction::EndProgram)
        endProgram(0);
    else
        unloadWindow();
}

void Host::endProgram(int status)
{
    if (m_ended)
        return;
    m_ended = true;
    m_waiting.clear();
    m_waitingTimers.clear();
    if (m_window) {
        m_window->markUnloaded();
        m_window->hide();
    }
    m_engine.interrupt();
    if (onProgramEnd)
        onProgramEnd(status);
}

bool Host::setDragMode(const QString &arrayName, int index, bool automatic)
{
    ControlArray *array = window().arrayNamed(arrayName);
    Element *element = array ? array->element(index) : nullptr;
    if (!element)
        return false;
    element->setDragMode(automatic ? DragMode::Automatic : DragMode::Manual);
    return true;
}

} // namespace host
