#include "engine.h"
#include "errors.h"
#include "interpreter.h"

namespace vbs {

// Marks the engine busy for one host call; the outermost one raises onIdle as
// it ends, after everything the call did (its onError handler included).
class Engine::CallScope {
public:
    explicit CallScope(Engine &engine) : m_engine(engine) { ++m_engine.m_depth; }
    ~CallScope()
    {
        if (--m_engine.m_depth == 0 && m_engine.onIdle)
            m_engine.onIdle();
    }
    CallScope(const CallScope &) = delete;
    CallScope &operator=(const CallScope &) = delete;

private:
    Engine &m_engine;
};

Engine::Engine() : m_vm(std::make_unique<Interpreter>())
{
    m_vm->setHooks(&hooks);
    m_vm->onTimeout = [this] {
        if (onTimeout)
            onTimeout();
    };
    m_vm->onStillRunning = [this] {
        if (onStillRunning)
            onStillRunning();
    };
}

Engine::~Engine() = default;

void Engine::reset()
{
    // Terminators of the objects that go run script code.
    CallScope call(*this);
    m_vm->resetState();
    m_error = EngineError();
}

void Engine::addObject(std::u16string_view name, Object *object)
{
    std::u16string raw(name);
    GlobalEntry *e = m_vm->state().declare(foldName(raw), raw);
    e->proc = nullptr;
    e->value = Variant::object(object);
    e->isNamedObject = true;
}

bool Engine::finish(bool ok, ErrorOrigin callOrigin)
{
    if (ok) {
        m_vm->endHostCall();
        return true;
    }
    ScriptError &e = m_vm->pendingError();
    m_error.number = e.number;
    m_error.description = e.description;
    m_error.source = e.source;
    m_error.line = e.line;
    m_error.column = e.column;
    m_error.sourceLine = e.sourceLine;
    m_error.compile = e.compile;
    m_error.origin = e.located ? e.origin : callOrigin;
    m_vm->clearPendingError();
    m_vm->endHostCall();
    // A statement stopped by Reset or by the host is not a script error.
    if (onError && !err::isStop(m_error.number))
        onError(m_error);
    return false;
}

bool Engine::addCode(std::u16string_view code)
{
    CallScope call(*this);
    m_vm->beginHostCall();
    return finish(m_vm->runGlobalCode(code, ErrorOrigin::Code), ErrorOrigin::Code);
}

bool Engine::disassemble(std::u16string_view code, std::string &listing)
{
    CallScope call(*this);
    m_vm->beginHostCall();
    return finish(m_vm->disassembleCode(code, listing), ErrorOrigin::Code);
}

bool Engine::executeStatement(std::u16string_view statement)
{
    CallScope call(*this);
    m_vm->beginHostCall();
    return finish(m_vm->runStatement(statement), ErrorOrigin::Statement);
}

bool Engine::evaluate(std::u16string_view expression, Variant &result)
{
    CallScope call(*this);
    m_vm->beginHostCall();
    Frame *saved = m_vm->m_frame;
    m_vm->m_frame = nullptr;
    bool ok = m_vm->evalText(expression, result, ErrorOrigin::Statement);
    m_vm->m_frame = saved;
    return finish(ok, ErrorOrigin::Statement);
}

void Engine::setTimeout(int milliseconds)
{
    m_vm->setTimeout(milliseconds);
}

int Engine::timeout() const
{
    return m_vm->timeout();
}

void Engine::interrupt()
{
    m_vm->interrupt();
}

} // namespace vbs
