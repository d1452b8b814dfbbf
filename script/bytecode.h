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

// The instructions. Those of an expression write `dst`, a register that no
// instruction has written since the expression began.
enum class Code : uint8_t {
    // dst = a op b. Integer, Long and Double inline; the rest by binaryOp().
    Add, Sub, Mul, Div, IntDiv, Mod,
    // dst = (a op b), a Boolean. Plain numbers inline; the rest by binaryOp().
    Eq, Ne, Lt, Gt, Le, Ge,
    // dst = a op b for ^, &, Is and the logical operators, by binaryOp(); & appends
    // in place to a string that only its register holds (`a & b & c`).
    Binary,
    // dst = op a, for Neg and Not, by unaryOp().
    Unary,
    // dst = a: a variable copied before code that may change it runs.
    Copy,
    // dst = a(b), when variable a holds an array; otherwise `node` (a call)
    // evaluates: a function, an object's default member.
    Element,
    // dst = f(a) for a built-in of one number (Sqr, Sin...) given an Integer,
    // Long or Double with a finite result; otherwise `node` evaluates.
    Math,
    // dst = the value of expression `node`, by the tree.
    Eval,

    // Assignment `node` of the value in a (then its registers are emptied).
    Assign,
    // Runs statement `node` by the tree.
    Exec,
    // Goes on at `target`.
    Jump,
    // Goes on at `target` when a, as a condition, is false (JumpIfFalse) or true
    // (JumpIfTrue); then empties the condition's registers.
    JumpIfFalse,
    JumpIfTrue,
    // For statement `node`: evaluates its bounds into counting state `loop`
    // (which For instructions find at offset a from the registers). A
    // loop that does not count in integers runs by the tree, and the run goes on
    // at `target` (the statement's end).
    ForBegin,
    // Stores the counter; past the last value, goes on at `target`.
    ForTest,
    // After a pass: the time check, then the counter read back and stepped, and
    // its ForTest (at `target`) done.
    ForNext,
    // A loop's time check after a pass.
    Tick,
    // The end of compound statement `stmt`: a Reset or an interruption that
    // came while it ran is noticed here, as after any statement. (EndClear for
    // one with registers of its own to empty first.)
    End,
    // Exit Sub, Function or Property.
    Return,
    // The end of the body (every body ends with one, or with EndFinish).
    Finish,
    // A comparison and the jump on it in one: goes on at `target` when (a op b)
    // as a condition is `jumpWhen`; then empties the operands' registers.
    JumpEq, JumpNe, JumpLt, JumpGt, JumpLe, JumpGe,
    // Assignment `node` of the value in a to local variable b (StoreLocal) or
    // to `global` (StoreGlobal) while it is a plain variable, when the value is
    // no object; otherwise as Assign.
    StoreLocal,
    StoreGlobal,
    // For Each statement `node`: its items into register dst, the position
    // before the first into register b. No collection: the statement ran its own
    // way, and the run goes on at `target` (its end).
    ForEachBegin,
    // The next item (of register a, at position b) into the variable; none left:
    // on at `target`.
    ForEachNext,
    // Before the arguments of a call of procedure `proc` (a global's, or the
    // running function's own name when `global` is null) when some of them run
    // code: when the name means that procedure no more, `node` evaluates the
    // whole call into dst by the tree, and the run goes on at `target`, past
    // the Call.
    CallBegin,
    // dst = `proc` called with arguments `arguments[firstArg...]`, run in this
    // loop (a frame on the value stack), or by the tree when its code cannot
    // run. Without a CallBegin (`target` -1), it checks the name itself.
    Call,
    // Members of a script class instance held by variable a, found through the
    // member cache of the node (reachScriptMember), their procedures run in this
    // loop with the instance as Me, their fields read and written in place. A
    // host object's member is invoked from here as the tree invokes one (a
    // variable argument by reference). Anything else (a member not reached
    // straight, a count of arguments that differs) goes the node's way.
    // dst = a.Name, for MemberExpr `node`.
    MemberGet,
    // Before the arguments of MemberCall (when one may raise an error): finds
    // the member (a host object's: lets the arguments run), or does the node's
    // whole work and goes on at `target`.
    MemberBegin,
    // dst = a.Name(arguments[firstArg...]) for CallExpr `node`; `dropsResult`:
    // it is a statement. A variable argument goes by reference to a ByRef
    // parameter.
    MemberCall,
    // a.Name = arguments[firstArg] for AssignStmt `node` (dst: the call's
    // result, dropped).
    MemberLet,
    // Assignment `node` of the value in a to element b of the array in
    // variable dst (`name(index) = value`); anything else, as Assign.
    StoreElement,
    // End of a compound statement with no register to empty, then Finish: a
    // body's last statement (and the jumps to it).
    EndFinish,
    // Add...Mod and JumpEq...JumpGe whose b is an Integer or Long literal, held
    // in `whole` too: an Integer or Long a goes the plain way without reading b.
    // (\ and Mod only by a literal other than 0 and -1, so that the plain way
    // needs no check of the divisor.)
    AddK, SubK, MulK, IntDivK, ModK,
    JumpEqK, JumpNeK, JumpLtK, JumpGtK, JumpLeK, JumpGeK,
    // Add...ModK whose result is the value of assignment `node` to a variable
    // (a local, a field, a function's result or `global`): dst is that
    // variable, written in place when it holds no string, object or array (and
    // a global is still a plain variable), otherwise by the assignment's rule.
    // They end the statement as StoreLocal does.
    AddTo, SubTo, MulTo, DivTo, IntDivTo, ModTo,
    AddKTo, SubKTo, MulKTo, IntDivKTo, ModKTo,
    // Call whose arguments run no code and whose callee's frame, when its code
    // runs in this loop, begins at register dst, as in Lua: dst is its result
    // slot, its parameters are the registers after it (where the arguments
    // marked `inPlace` were computed), and it runs over the registers above,
    // which the compiler left unused. The call moves no result and no such
    // argument.
    CallInPlace,
    // A loop's back edge: Tick's time check after a pass, then on at `target`
    // (its top), in one instruction.
    LoopBack,
    // End of a compound statement whose own registers are emptied first (a
    // call statement's arguments, For Each's list and position).
    EndClear,
};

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

} // namespace vbs
