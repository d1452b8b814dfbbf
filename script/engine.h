#pragma once

// The script engine as hosts see it: reset, named objects, code, statements,
// the Error and Timeout events, the busy state, and the hooks through which
// scripts reach the host's boxes, output and pictures.
//
// All calls happen on one thread. A host method that a running statement called
// may call executeStatement() (it runs to its end first) or reset() (the running
// statement then stops cleanly, without running more of the old code).
//
// Busy and idle: the engine is busy from the start of a host call (addCode,
// executeStatement, evaluate, reset) until that call has fully ended, which
// includes the onError handler: a host that holds events while a statement runs
// (a timer tick during a message box) holds them through its Error reaction too.
// Nested calls (a host method that executes a statement) keep it busy. When the
// outermost call has ended, after onError has returned, onIdle is raised; the
// host may start new calls from it (each ends with its own onIdle).

#include "enginehooks.h"
#include "errors.h"
#include "object.h"
#include "value.h"

#include <functional>
#include <memory>
#include <string>

namespace vbs {

class Interpreter;

struct EngineError {
    int number = 0;
    std::u16string description;
    std::u16string source;
    int line = 0;    // 1-based; 0 when unknown
    int column = 0;  // 1-based; 0 when unknown
    std::u16string sourceLine;
    bool compile = false;
    // The text that line and column count in: the code given to addCode, the
    // statement (or expression) given to executeStatement or evaluate, or a text
    // the script ran itself with Execute, ExecuteGlobal or Eval. An editor puts its
    // caret on the line only for ErrorOrigin::Code. An error without a line has the
    // origin of the call that failed.
    ErrorOrigin origin = ErrorOrigin::Code;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    // Discards all code, variables and named objects, and restores the locale.
    void reset();
    // Makes `object` reachable as `name` (its members stay behind the name).
    void addObject(std::u16string_view name, Object *object);
    // Adds code to the global scope and runs its top-level statements.
    bool addCode(std::u16string_view code);
    // Runs one statement (or several, colon-separated) in the global scope. A
    // statement text that declares nothing is compiled once and kept in a small
    // cache, so a statement run again and again (a bound event) costs no memory.
    bool executeStatement(std::u16string_view statement);
    // Evaluates an expression in the global scope.
    bool evaluate(std::u16string_view expression, Variant &result);
    // Compiles code into the global scope as addCode does but runs none of it,
    // and gives what the compiler made of each body, one instruction a line
    // (QOR_CS --dump).
    bool disassemble(std::u16string_view code, std::string &listing);

    // True while a host call runs, including its onError handler (see above).
    bool busy() const { return m_depth > 0; }

    // Milliseconds a statement may run before the Timeout event (0: never).
    void setTimeout(int milliseconds);
    int timeout() const;
    // Asks the running statement to stop at the next opportunity (any thread).
    void interrupt();

    // The error of the last failed call.
    const EngineError &error() const { return m_error; }
    void clearError() { m_error = EngineError(); }

    // Raised when a call fails, before it returns.
    std::function<void(const EngineError &)> onError;
    // Raised when a statement has run for the time-out, and again after each
    // further time-out it runs; the statement goes on unless the handler calls
    // interrupt(). Time the script spends waiting in its own MsgBox or InputBox
    // does not count.
    std::function<void()> onTimeout;
    // Raised about every 50 ms while a call runs, from the same check: a host
    // whose windows must stay painted while a long statement runs serves its
    // window system's events here (never its user's input, which would start
    // commands in the middle of the statement).
    std::function<void()> onStillRunning;
    // Raised when the outermost call has ended, after onError (see above).
    std::function<void()> onIdle;

    // What scripts ask of the host: MsgBox, InputBox, output, LoadPicture
    // (enginehooks.h). Set them before running code; they stay through reset().
    EngineHooks hooks;

    Interpreter &interpreter() { return *m_vm; }

private:
    class CallScope;
    bool finish(bool ok, ErrorOrigin callOrigin);

    std::unique_ptr<Interpreter> m_vm;
    EngineError m_error;
    int m_depth = 0;
};

} // namespace vbs
