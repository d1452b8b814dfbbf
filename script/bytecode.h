#pragma once

// Bytecode: a procedure's body (or a unit's top-level code) compiled, once it is
// bound, into one flat list of register instructions that one loop runs.
//
// Why: walking the tree costs, for every operator and statement, a virtual call,
// a look at each operand's kind of node and the hand-over of each result; in a
// loop like `For i = 1 To n: s = (s + i * (i Mod 7)) Mod 1000003: Next` that is
// most of the time. Here an instruction reads its variables and literals where
// they are, keeps each intermediate result in a register (slots of the
// interpreter's value stack taken for the run), runs the typed fast paths of
// numericpaths.h inline, and statements are jumps in the same loop.
//
// Calls of the program's own procedures by name (`f(x)`, `Mix s, i`), and of
// the members of script class instances held in variables (`o.Add i`,
// `o.Total`, `o.Step = 2`), run in the same loop: the callee's locals and
// registers go on the value stack and the call's record (its frame, where the
// caller goes on) on a stack of its own (Call, MemberCall), so a script call
// level costs no native frame and the depth of recursion is bounded by those
// stacks alone. Where the arguments run no code, the callee's frame begins at
// the caller's own registers, where the arguments were computed and where the
// result is wanted (CallInPlace, as Lua's frames do), so that neither moves.
// The members of a host's objects held in variables (a Dictionary, a form)
// are invoked from the same loop with the arguments it computed. Every body
// is compiled for that. Some run by their tree when the tree calls them
// (`treeFirst`), since the compiled run's entry and exit would cost them more
// than they gain: a procedure body with neither a loop nor a call, and
// top-level code without a loop (a host's statement, an event).
//
// What else stays with the tree: a statement other than an assignment, a call,
// If, For, For Each, Do, While and Exit, which runs by its node (Exec), and an
// expression part that may run script code or find a name when it runs
// (members of other objects, New, names bound late, calls of other kinds), an
// Eval instruction that asks its node. The tree is kept whole for that, and
// the compiled code always gives what the tree would.
//
// Errors are the tree's: a statement that fails goes through the interpreter's
// afterStatement() with its own node, and under On Error Resume Next the run
// goes on at the statement after it; conditions follow IfStmt and DoStmt.
//
// A program reads every variable in place. Where one cannot be read so (a field
// outside its object's frame, a global variable that later code has made a
// procedure), the body runs by its tree instead. (A global variable that the
// body's own run makes a procedure, by ExecuteGlobal, is that procedure from
// the body's next run on; till then a read in place sees it Empty.)
//
// Compiling: bytecode_compile.cpp. Running: bytecode_run.cpp.

#include "ast.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vbs {

struct GlobalEntry;
struct EngineState;
class Variant;

// Where an instruction finds an operand or puts its result: `offset` bytes into
// one of the places a running body knows (its registers, the frame's locals, Me's
// fields) or, for a global variable or a constant, into nothing (the address
// itself). Reading is then the same few instructions for every kind of operand.
//
// Compiled, the offset carries its base's number as well, added to it (an
// offset leaves its low two bits free): the run takes the base from those
// bits, so that an operand costs one load less, and the run is bound by its
// loads more than by its instructions.
struct Operand {
    enum class Base : uint8_t { Registers, Locals, Fields, Fixed };
    Base base = Base::Registers;
    bool literal = false; // a literal operand decides how a comparison converts the other side
    uintptr_t offset = 0;
    static constexpr uintptr_t BaseMask = 3;
};

// The instructions, listed with what each does in instructions.h.
enum class Code : uint8_t {
#define INSTRUCTION(name) name,
#include "instructions.h"
#undef INSTRUCTION
};

// How many instructions there are, and the name of each (as in instructions.h).
constexpr size_t InstructionCount = 0
#define INSTRUCTION(name) +1
#include "instructions.h"
#undef INSTRUCTION
    ;
const char *instructionName(Code code);

struct Instruction {
    // Where the run's code for `code` is (BodyCode::run fills it in before the
    // first run), so that going on to an instruction is one load and a jump.
    mutable const void *handler = nullptr;
    Code code = Code::Eval;
    Op op = Op::Add;        // Add...Ge, Binary, Unary
    uint16_t stmt = 0;      // the statement this belongs to (BodyCode::statements)
    uint16_t loop = 0;      // For: the counting state
    uint16_t clearFirst = 0, clearCount = 0; // Assign, jumps on conditions: the registers to empty
    bool jumpWhen = false;  // JumpEq...JumpGe
    bool wholeIsLong = false; // AddK...JumpGeK: whether `whole` is a Long
    int32_t target = -1;    // jumps
    int32_t jump = 0;       // target less this instruction's place: what a jump adds
    // In a condition of If or of a Do that tests first: where to go on when it
    // fails under On Error Resume Next (as if it held).
    int32_t onFailure = -1;
    Operand a, b, dst;
    void *node = nullptr;   // Element, Math, Eval: the Expr; Assign, Exec, For...: the Stmt
    // (One place for both: an instruction is no larger than two cache lines.)
    union {
        double (*onNumber)(double) = nullptr; // Math
        Procedure *proc;                      // CallBegin, Call, CallInPlace
    };
    GlobalEntry *global = nullptr;        // StoreGlobal, the To forms; CallBegin: the procedure's name
    int64_t whole = 0;                    // AddK...JumpGeK: b's value
    uint32_t firstArg = 0;                // Call: its arguments
    uint16_t argCount = 0;
    bool withMe = false;                  // Call: the callee runs with the caller's Me
    bool dropsResult = false;             // MemberBegin, MemberCall: a statement
    bool argsInPlace = false;             // CallInPlace: every argument is in place (none to pass)
};

// An argument of a Call or a member instruction: its value, or for a
// by-reference parameter given a variable (`byRef`), a reference to that
// variable.
struct Argument {
    Operand where;
    bool byRef = false;
    // CallInPlace: the value is in its parameter's slot already.
    bool inPlace = false;
};

// What the run needs to know of each statement when it ends another way.
struct StatementInfo {
    Stmt *node = nullptr;
    int32_t next = 0;       // the first instruction after it
    int32_t exitFor = -1;   // where Exit For from a statement run by its node goes on
    int32_t exitDo = -1;    // the same for Exit Do
    uint16_t firstRegister = 0; // its registers, emptied when it fails
};

struct BodyCode {
    std::vector<Instruction> code;
    std::vector<StatementInfo> statements;
    std::vector<Argument> arguments;
    uint16_t registers = 0;
    uint16_t loops = 0;     // counting states of For loops (nesting depth)
    bool readsGlobals = false;
    bool readsFields = false;
    // The tree runs the body when the tree calls it (see above).
    bool treeFirst = false;
    // Whether the instructions' handlers are filled in.
    mutable bool threaded = false;
    // Runs the code in the current frame; the tree's body when it cannot.
    Flow run(Interpreter &vm, const Block &tree) const;
    // The run itself, in the frame run() placed (bytecode_run.cpp).
    Flow runPlaced(Interpreter &vm, const Block &tree) const;
    // Whether the code can run in a frame with Me's `fields` (see above: else
    // its tree runs).
    bool runsIn(const Variant *fields, const EngineState &state) const;
    // The value-stack slots a run takes beside the frame's locals: those that
    // hold the For loops' counting states, then the registers.
    uint16_t countingSlots = 0;
    size_t workSlots() const { return size_t(countingSlots) + registers; }
    // A call the run makes itself takes the callee's whole frame in one step:
    // its procedure's own slots (its result, parameters and locals, which do
    // not change once it is bound), then the loop states, then the registers.
    uint32_t ownSlots = 1;
    uint32_t frameSlots = 1;
    // Those of the locals, past the parameters, which a call empties.
    uint32_t localsFrom = 1;
    uint32_t localCount = 0;
    // Where the registers begin, counted from the frame's first slot.
    uint32_t registersFrom = 1;
};

// Compiles each procedure body of a bound unit, and its top-level code.
void compileBodies(Unit &unit);

// The compiled body of `proc` as text, one instruction a line, with the
// globals of `state` by name (bytecode_dump.cpp).
std::string disassemble(const Procedure &proc, const EngineState &state);

} // namespace vbs
