// The disassembler: what the compiler made of a body, one instruction a line,
// for a person reading it (QOR_CS --dump). Operands are written as where the run
// finds them: rN a register, lN a local (l0 a function's result), fN a field of
// Me, a literal as its value, gNAME a global variable; the offsets of the For
// instructions' counting states show as "loop N".

#include "bytecode.h"
#include "convert.h"
#include "interpreter.h"

#include <cstdio>
#include <iterator>

namespace vbs {

const char *instructionName(Code code)
{
    static const char *const names[] = {
#define INSTRUCTION(name) #name,
#include "instructions.h"
#undef INSTRUCTION
    };
    static_assert(std::size(names) == InstructionCount);
    return size_t(code) < std::size(names) ? names[size_t(code)] : "?";
}

namespace {

// The offset of `o` without its base's number, which the compiler adds to it
// (Operand); for a fixed operand, the address.
ptrdiff_t plainOffset(const Operand &o)
{
    return ptrdiff_t(o.offset & ~Operand::BaseMask);
}

std::string literalText(const Variant &v)
{
    if (v.isString())
        return "\"" + toUtf8(v.str()) + "\"";
    if (v.isEmpty())
        return "Empty";
    if (v.isNull())
        return "Null";
    if (v.isObject())
        return "Nothing";
    return toUtf8(scalarText(v, usEnglish()));
}

std::string operandText(const Operand &o, const EngineState &state)
{
    const char *prefix = "r";
    switch (o.base) {
    case Operand::Base::Registers: prefix = "r"; break;
    case Operand::Base::Locals: prefix = "l"; break;
    case Operand::Base::Fields: prefix = "f"; break;
    case Operand::Base::Fixed: {
        const auto *where = reinterpret_cast<const Variant *>(plainOffset(o));
        if (o.literal)
            return literalText(*where);
        for (const GlobalEntry &g : state.globals)
            if (&g.value == where)
                return "g" + toUtf8(g.rawName);
        return "fixed";
    }
    }
    return prefix + std::to_string(plainOffset(o) / ptrdiff_t(sizeof(Variant)));
}

bool countsLoops(Code c)
{
    return c == Code::ForBegin || c == Code::ForTest || c == Code::ForNext;
}

bool hasWhole(Code c)
{
    return (c >= Code::AddK && c <= Code::JumpGeK) || (c >= Code::AddKTo && c <= Code::ModKTo);
}

bool calls(Code c)
{
    return c == Code::Call || c == Code::CallInPlace || c == Code::MemberCall || c == Code::MemberLet;
}

std::string procedureName(const Procedure &proc)
{
    if (proc.kind == ProcKind::TopLevel)
        return "top-level code";
    std::string name = toUtf8(proc.rawName);
    return proc.owner ? toUtf8(proc.owner->rawName) + "." + name : name;
}

} // namespace

std::string disassemble(const Procedure &proc, const EngineState &state)
{
    std::string out = procedureName(proc);
    if (!proc.code)
        return out + ": runs by its tree\n";
    const BodyCode &body = *proc.code;
    out += ": " + std::to_string(body.code.size()) + " instructions, " + std::to_string(body.registers)
         + " registers, " + std::to_string(body.loops) + " loops";
    if (body.treeFirst)
        out += "; the tree runs it when the tree calls it";
    out += "\n";
    int statement = -1;
    for (size_t at = 0; at < body.code.size(); ++at) {
        const Instruction &in = body.code[at];
        if (int(in.stmt) != statement && in.stmt < body.statements.size()) {
            statement = in.stmt;
            const Stmt *node = body.statements[size_t(statement)].node;
            out += "  ; statement " + std::to_string(statement);
            if (node)
                out += ", line " + std::to_string(node->line);
            out += "\n";
        }
        char head[64];
        std::snprintf(head, sizeof head, "%6zu  %-14s", at, instructionName(in.code));
        out += head;
        if (countsLoops(in.code))
            out += " loop " + std::to_string(in.loop);
        else
            out += " " + operandText(in.dst, state) + ", " + operandText(in.a, state) + ", "
                 + operandText(in.b, state);
        if (hasWhole(in.code))
            out += " whole " + std::to_string(in.whole);
        if (calls(in.code)) {
            out += " args(";
            for (uint16_t i = 0; i < in.argCount; ++i) {
                const Argument &arg = body.arguments[in.firstArg + i];
                out += (i ? ", " : "") + std::string(arg.byRef ? "ByRef " : "") + operandText(arg.where, state);
            }
            out += ")";
        }
        if ((in.code == Code::Call || in.code == Code::CallInPlace || in.code == Code::CallBegin) && in.proc)
            out += " " + procedureName(*in.proc);
        if (in.code == Code::StoreGlobal && in.global)
            out += " g" + toUtf8(in.global->rawName);
        if (in.target >= 0)
            out += " -> " + std::to_string(in.target);
        out += "\n";
    }
    return out;
}

} // namespace vbs
