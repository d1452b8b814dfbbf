#include "sourcecheck.h"

#include "platform/codepage.h"
#include "script/errors.h"
#include "script/parser.h"
#include "script/value.h"

#include <new>
#include <set>
#include <stdexcept>

namespace compiler {

namespace {

// Parsing stops at a syntax error. To find the next one, the failing line is
// blanked (spaces keep every other position) and the code parsed again, as far
// as this many errors; an error on a line already blanked means the parser
// cannot get past it, and the list ends there.
constexpr int kMostErrorsListed = 20;

// Parsing takes about a second and 100 MB a megabyte of code (measured on a
// 1 MB and a 10 MB source); a program written by hand is far smaller. Larger
// sources, generated ones, are compiled unchecked rather than slowly.
constexpr size_t kLargestChecked = 1 << 20;

// A blanked line that opened or closed a block leaves its partner alone, and
// the parser then fails where that block ends: on a line that closes a block,
// or at the end of the code. Such an error comes of the first one, and would
// send the user to a line that is fine; the list ends before it.
bool mayFollowFromBlanking(const vbs::Unit &unit, const vbs::CompileError &error)
{
    if (error.line < 1 || size_t(error.line) > unit.lines.size())
        return true;
    std::u16string word;
    for (const char16_t c : unit.lines[size_t(error.line - 1)]) {
        if (c == u' ' || c == u'\t') {
            if (word.empty())
                continue;
            break;
        }
        word += c;
    }
    word = vbs::foldName(word);
    return word.empty() || word == u"end" || word == u"loop" || word == u"next" || word == u"wend";
}

std::string located(const std::string &fileName, const vbs::CompileError &error)
{
    return fileName + "(" + std::to_string(error.line) + ", " + std::to_string(error.column) + ") "
        + platform::encodeSystemText(vbs::errorDescription(error.number));
}

bool hasMain(const vbs::Unit &unit)
{
    for (const std::unique_ptr<vbs::Procedure> &procedure : unit.procedures) {
        const bool callable = procedure->kind == vbs::ProcKind::Sub || procedure->kind == vbs::ProcKind::Function;
        if (callable && !procedure->owner && procedure->name == u"main")
            return true;
    }
    return false;
}

void listProblems(const std::string &fileName, const std::string &source, std::vector<std::string> &problems)
{
    std::u16string text = platform::decodeSystemText(source);
    std::set<int> blanked;
    while (int(problems.size()) < kMostErrorsListed) {
        vbs::Unit unit;
        vbs::CompileError error;
        if (vbs::parseUnit(text, unit, vbs::ParseOptions(), error)) {
            // A blanked line may have been the very Sub MAIN.
            if (problems.empty() && !hasMain(unit))
                problems.push_back(fileName + ": there is no Sub MAIN, which a program runs first");
            break;
        }
        if (blanked.count(error.line) || (!problems.empty() && mayFollowFromBlanking(unit, error)))
            break;
        problems.push_back(located(fileName, error));
        if (error.line < 1 || size_t(error.line) > unit.lines.size())
            break;
        blanked.insert(error.line);
        const std::u16string_view line = unit.lines[size_t(error.line - 1)];
        text.replace(size_t(line.data() - unit.source.data()), line.size(), line.size(), u' ');
    }
}

} // namespace

std::vector<std::string> sourceProblems(const std::string &fileName, const std::string &source)
{
    std::vector<std::string> problems;
    if (source.size() > kLargestChecked)
        return problems;
    try {
        listProblems(fileName, source, problems);
    } catch (const std::bad_alloc &) {
        // A source too large to parse here was compiled all the same; the
        // check is a help, and what it found so far stands.
    } catch (const std::length_error &) {
    }
    return problems;
}

} // namespace compiler
