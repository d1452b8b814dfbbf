// QOR_CS: runs a VBScript file in the console.
//
//   QOR_CS FILE.vbs [ARGS...]
//   QOR_CS --dump FILE.vbs    prints what the engine compiles each body to, and
//                             runs nothing
//
// The script sees WScript (Echo, Quit, Arguments, ...). MsgBox writes its prompt
// to standard output and answers with the default button; InputBox reads a line
// from standard input, and the end of input answers as Cancel (Empty). Output
// shows as it is printed, also through a pipe (consolestream.h). An error the script does not handle is reported on
// standard error as "FILE(line, column) description" and the exit status is 1.
// Ctrl-C interrupts the script; what it printed goes out before the process ends
// (stopsignals.h).

#include "consolestream.h"
#include "stopsignals.h"
#include "wscriptobject.h"

#include "platform/codepage.h"
#include "platform/console.h"
#include "script/engine.h"
#include "script/errorreport.h"
#include "script/errors.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

std::u16string fromArg(const char *arg)
{
    return platform::decodeSystemText(arg);
}

} // namespace

int main(int argc, char **argv)
{
    const bool dump = argc >= 2 && std::string_view(argv[1]) == "--dump";
    const int first = dump ? 2 : 1;
    if (argc <= first || (dump && argc != 3)) {
        std::fprintf(stderr, "usage: QOR_CS FILE.vbs [arguments...]\n       QOR_CS --dump FILE.vbs\n");
        return 2;
    }
    qorcs::standardOutput(); // chooses its buffering before anything is printed
    std::string path = argv[first];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "QOR_CS: cannot open %s\n", path.c_str());
        return 2;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::u16string source = platform::decodeSystemText(bytes.str());

    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    std::vector<std::u16string> args;
    for (int i = first + 1; i < argc; ++i)
        args.push_back(fromArg(argv[i]));

    vbs::Engine engine;
    engine.setTimeout(0);
    // MsgBox has no hook: the engine writes its prompt as output and answers
    // with the default button.
    engine.hooks.output = [](std::u16string_view text) {
        std::u16string line(text);
        line += u"\n";
        qorcs::standardOutput().write(line);
    };
    engine.hooks.inputBox = [](std::u16string_view prompt, std::u16string_view,
                               std::u16string_view) -> std::optional<std::u16string> {
        std::u16string line(prompt);
        line += u"\n";
        qorcs::standardOutput().write(line);
        qorcs::standardOutput().flush();
        // A line is the answer (an empty line is ""); the end of input is
        // Cancel, so that a script asking until Cancel ends with its input.
        std::u16string answer;
        if (!platform::readTextLine(answer))
            return std::nullopt;
        return answer;
    };
    auto *wscript = new qorcs::WScriptObject(fromArg(std::filesystem::path(path).filename().c_str()),
                                             fromArg(full.c_str()), std::move(args));
    vbs::Ref<qorcs::WScriptObject> keep(wscript);
    engine.addObject(u"WScript", wscript);
    qorcs::interruptOnStopSignals(engine);

    if (dump) {
        std::string listing;
        if (engine.disassemble(source, listing)) {
            std::fwrite(listing.data(), 1, listing.size(), stdout);
            return 0;
        }
        vbs::writeErrorReport(fromArg(path.c_str()), engine.error(), vbs::SourceLine::Omit);
        return 1;
    }
    bool ok = engine.addCode(source);
    if (ok) {
        // The script's objects go when it ends; their terminators still run.
        engine.reset();
        qorcs::standardOutput().flush();
        return 0;
    }
    qorcs::standardOutput().flush();
    if (int signal = qorcs::stopSignal())
        qorcs::endBySignal(signal);
    const vbs::EngineError &e = engine.error();
    if (e.number == vbs::err::QuitRequested)
        return wscript->quitCode();
    vbs::writeErrorReport(fromArg(path.c_str()), e, vbs::SourceLine::Omit);
    return 1;
}
