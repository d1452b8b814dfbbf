// QOR_CS: runs a VBScript file in the console.
//
//   QOR_CS FILE.vbs [ARGS...]
//
// The script sees WScript (Echo, Quit, Arguments, ...). MsgBox writes its prompt
// to standard output and answers with the default button; InputBox reads a line
// from standard input. An error the script does not handle is reported on
// standard error as "FILE(line, column) description" and the exit status is 1.

#include "consolestream.h"
#include "wscriptobject.h"

#include "platform/codepage.h"
#include "script/engine.h"
#include "script/errors.h"
#include "script/interpreter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::u16string fromArg(const char *arg)
{
    return platform::decodeSystemText(arg);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: QOR_CS FILE.vbs [arguments...]\n");
        return 2;
    }
    std::string path = argv[1];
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
    for (int i = 2; i < argc; ++i)
        args.push_back(fromArg(argv[i]));

    vbs::Engine engine;
    engine.setTimeout(0);
    vbs::Interpreter &vm = engine.interpreter();
    vm.writeOut = [](std::u16string_view text) {
        std::u16string line(text);
        line += u"\n";
        qorcs::standardOutput().write(line);
    };
    vm.readLine = [](std::u16string &line) {
        qorcs::standardOutput().flush();
        return qorcs::readTextLine(line);
    };
    auto *wscript = new qorcs::WScriptObject(fromArg(std::filesystem::path(path).filename().c_str()),
                                             fromArg(full.c_str()), std::move(args));
    vbs::Ref<qorcs::WScriptObject> keep(wscript);
    engine.addObject(u"WScript", wscript);

    bool ok = engine.addCode(source);
    if (ok) {
        // The script's objects go when it ends; their terminators still run.
        engine.reset();
        std::fflush(stdout);
        return 0;
    }
    std::fflush(stdout);
    const vbs::EngineError &e = engine.error();
    if (e.number == vbs::err::QuitRequested)
        return wscript->quitCode();
    std::u16string message = fromArg(path.c_str());
    message += u"(" + vbs::toU16(std::to_string(e.line)) + u", " + vbs::toU16(std::to_string(e.column)) + u") ";
    message += e.description;
    message += u"\n";
    qorcs::writeText(stderr, message);
    return 1;
}
