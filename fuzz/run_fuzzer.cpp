// Fuzz target: a whole script through the parser, the binder and the
// interpreter, as a compiled program runs its source: the code is added, and
// when it compiled, MAIN is called. Endless loops end at the engine's time-out
// (fuzzinput.h); boxes answer as an engine without a host does.

#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::u16string source = fuzz::sourceText(data, size);
    vbs::Engine engine;
    fuzz::limitRunningTime(engine);
    if (engine.addCode(source))
        engine.executeStatement(u"MAIN");
    return 0;
}
