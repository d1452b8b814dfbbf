#pragma once

// The script host: the object a QOR program sees as QOR, the window SCRIPT behind
// it, and the engine SC that belongs to it.
//
// One Host lives as long as the program (the editor, or a compiled program). It
// owns:
//   - the engine SC (engine()). The stub registers QOR and XB in it, adds the
//     program and runs MAIN through run(); the editor's host leaves it empty;
//   - the object QOR (qorObject()), a vbs::Object that stays valid for the host's
//     whole life. Register it with engine.addObject(u"QOR", host.qorObject()).
//     Every use of it reaches the window, creating it hidden first if it is not
//     loaded, so QOR never dangles;
//   - the window (window(), loadedWindow()). It is created hidden on first use,
//     destroyed by unloadWindow() (the editor's reaction to an error, or the user
//     closing it) and built afresh from its design on the next use. Element
//     handles scripts kept across an unload raise "Object was unloaded" (364).
//
// Events. Element events run the statement bound to them (ObjectSub) on the event
// engine: the host's own SC in the stub; in the editor, the engine set with
// setEventEngine() (the editor's engine that ran the program), or nothing when
// none is set. XEND, an error in a bound statement and unloading the window clear
// it: events run nothing until the editor sets it again on its next Run.
// An event that arrives while a statement runs (a timer tick during a MsgBox)
// waits and runs after it; further ticks of one timer meanwhile count once. The
// host runs what waited when its own engine raises onIdle; the editor calls
// runWaitingEvents() from its engine's onIdle, since that engine is its own.
//
// Pictures. VBScript's LoadPicture reaches the host through the engine's hook:
// the host's engine has it; installPictureHook() gives it to another engine (the
// editor's). It returns a Picture object that Picture properties accept;
// LoadPicture("") gives the empty picture; a missing file raises 53 and a file
// that holds no picture 481.
//
// XEND. Stub: the program ends (onProgramEnd(0)); no statement runs after it.
// Editor: the host's engine is reset, then the event engine; the window stays.
//
// Errors. When a statement the host ran fails, the host shows "ERROR: IN QOR CODE
// OR IN ACTIVEX OBJECTX" with the engine's description, the line and its source
// as the box's detail (vbs::errorDetailText), calls onScriptError with the engine's error (the stub
// writes it to standard error, the editor can put its caret on the line), then
// the stub's host ends the program (onProgramEnd(1)) and the editor's host
// unloads the window. The editor reports errors of its own Run itself and may
// call reactToError() to give the same reaction.
//
// Design-time dragging (editor's drag toggle): setDragMode() sets the drag mode of
// one element of a named array without showing the window; false when the array
// or the element does not exist, so the caller can skip it.
//
// Tests and the editor reach the window and its elements through window(),
// loadedWindow(), HostWindow::array(kind).element(i) and Element::widget().

#include "hostvariant.h"

#include "script/engine.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace platform {
class Dialogs;
}

namespace host {

class HostWindow;
class Opener;
class QorObject;
class Element;

class Host : public QObject {
    Q_OBJECT
public:
    // `dialogs` shows the error box; `opener` carries out OPENX (desktopOpener()
    // unless a test gives its own). Both must outlive the host.
    Host(HostVariant variant, platform::Dialogs &dialogs, Opener *opener = nullptr);
    ~Host() override;

    HostVariant variant() const { return m_variant; }
    vbs::Engine &engine() { return m_engine; }
    vbs::Object *qorObject() const;
    // The object the stub registers as XB: the hidden text box.
    vbs::Object *xbObject();

    // The window, created hidden if it is not loaded.
    HostWindow &window();
    // The window if it is loaded, else null.
    HostWindow *loadedWindow() const;
    // Destroys the window and its elements, pictures and bindings.
    void unloadWindow();

    // LoadPicture for scripts of `engine`.
    void installPictureHook(vbs::Engine &engine);
    // Runs the events that waited for a statement, once no engine is busy.
    void runWaitingEvents() { runWaiting(); }

    // Editor: the engine bound statements run in (null: none run).
    void setEventEngine(vbs::Engine *engine) { m_eventEngine = engine; }
    vbs::Engine *eventEngine() const;

    // Runs `statement` on the event engine (the stub's MAIN goes through here too),
    // reacting to a failure as described above. False when it failed or ran nothing.
    bool run(const QString &statement);
    // Adds code to the host's own engine, reacting to a failure likewise.
    bool addCode(const QString &code);
    // The reaction to a failed statement: the error box, onScriptError, then the
    // variant's action.
    void reactToError(const vbs::EngineError &error);

    // The drag toggle: element `index` of the array `arrayName` gets `automatic`
    // drag mode or manual. False when there is no such element.
    bool setDragMode(const QString &arrayName, int index, bool automatic);

    // Stub: the program ends with `status`; nothing more runs.
    std::function<void(int status)> onProgramEnd;
    std::function<void(const vbs::EngineError &error)> onScriptError;
    bool ended() const { return m_ended; }

    // ---- for the window and the QOR object ----
    // An element raised its event: runs or queues the statement bound to it.
    void dispatch(const Element &element, const QString &statement);
    // XEND as the variant does it.
    void xend();
    // The user closed the window.
    void windowClosed();
    Opener &opener() const { return *m_opener; }
    platform::Dialogs &dialogs() const { return m_dialogs; }
    // True while a statement runs: events wait.
    bool busy() const;

private:
    void endProgram(int status);
    void runWaiting();

    const HostVariant m_variant;
    platform::Dialogs &m_dialogs;
    Opener *m_opener;
    vbs::Engine m_engine;
    vbs::Engine *m_eventEngine = nullptr;
    QPointer<HostWindow> m_window;
    std::unique_ptr<QorObject> m_qor;
    int m_running = 0;
    bool m_ended = false;
    // Events waiting for the running statement to end; a timer's tick waits once.
    struct Waiting {
        QString statement;
        const Element *timer; // null for other events
    };
    std::deque<Waiting> m_waiting;
    std::set<const Element *> m_waitingTimers;
};

} // namespace host
