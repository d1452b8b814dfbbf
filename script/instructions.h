// The compiled code's instructions, one entry each, in the order of the Code
// enum (bytecode.h). The file is included wherever something is made of every
// instruction, with INSTRUCTION(name) defined to make it: the enum, the run's
// table of labels (bytecode_run.cpp) and the names the disassembler prints
// (bytecode_dump.cpp). So the three cannot disagree, and an instruction is
// added here alone.
//
// Those of an expression write `dst`, a register that no instruction has
// written since the expression began.
//
// (No include guard: it is meant to be included more than once.)

#ifndef INSTRUCTION
#error "define INSTRUCTION(name) before including script/instructions.h"
#endif

// dst = a op b. Integer, Long and Double inline; the rest by binaryOp().
INSTRUCTION(Add) INSTRUCTION(Sub) INSTRUCTION(Mul) INSTRUCTION(Div) INSTRUCTION(IntDiv) INSTRUCTION(Mod)
// dst = (a op b), a Boolean. Plain numbers inline; the rest by binaryOp().
INSTRUCTION(Eq) INSTRUCTION(Ne) INSTRUCTION(Lt) INSTRUCTION(Gt) INSTRUCTION(Le) INSTRUCTION(Ge)
// dst = a op b for ^, &, Is and the logical operators, by binaryOp(); & appends
// in place to a string that only its register holds (`a & b & c`).
INSTRUCTION(Binary)
// dst = op a, for Neg and Not, by unaryOp().
INSTRUCTION(Unary)
// dst = a: a variable copied before code that may change it runs.
INSTRUCTION(Copy)
// dst = a(b), when variable a holds an array; otherwise `node` (a call)
// evaluates: a function, an object's default member.
INSTRUCTION(Element)
// dst = f(a) for a built-in of one number (Sqr, Sin...) given an Integer,
// Long or Double with a finite result; otherwise `node` evaluates.
INSTRUCTION(Math)
// dst = the value of expression `node`, by the tree.
INSTRUCTION(Eval)

// Assignment `node` of the value in a (then its registers are emptied).
INSTRUCTION(Assign)
// Runs statement `node` by the tree.
INSTRUCTION(Exec)
// Goes on at `target`.
INSTRUCTION(Jump)
// Goes on at `target` when a, as a condition, is false (JumpIfFalse) or true
// (JumpIfTrue); then empties the condition's registers.
INSTRUCTION(JumpIfFalse)
INSTRUCTION(JumpIfTrue)
// For statement `node`: evaluates its bounds into counting state `loop`
// (which For instructions find at offset a from the registers). A
// loop that does not count in integers runs by the tree, and the run goes on
// at `target` (the statement's end).
INSTRUCTION(ForBegin)
// Stores the counter; past the last value, goes on at `target`.
INSTRUCTION(ForTest)
// After a pass: the time check, then the counter read back and stepped, and
// its ForTest (at `target`) done.
INSTRUCTION(ForNext)
// A loop's time check after a pass.
INSTRUCTION(Tick)
// The end of compound statement `stmt`: a Reset or an interruption that
// came while it ran is noticed here, as after any statement. (EndClear for
// one with registers of its own to empty first.)
INSTRUCTION(End)
// Exit Sub, Function or Property.
INSTRUCTION(Return)
// The end of the body (every body ends with one, or with EndFinish).
INSTRUCTION(Finish)
// A comparison and the jump on it in one: goes on at `target` when (a op b)
// as a condition is `jumpWhen`; then empties the operands' registers.
INSTRUCTION(JumpEq) INSTRUCTION(JumpNe) INSTRUCTION(JumpLt) INSTRUCTION(JumpGt) INSTRUCTION(JumpLe) INSTRUCTION(JumpGe)
// Assignment `node` of the value in a to local variable b (StoreLocal) or
// to `global` (StoreGlobal) while it is a plain variable, when the value is
// no object; otherwise as Assign.
INSTRUCTION(StoreLocal)
INSTRUCTION(StoreGlobal)
// For Each statement `node`: its items into register dst, the position
// before the first into register b. No collection: the statement ran its own
// way, and the run goes on at `target` (its end).
INSTRUCTION(ForEachBegin)
// The next item (of register a, at position b) into the variable; none left:
// on at `target`.
INSTRUCTION(ForEachNext)
// Before the arguments of a call of procedure `proc` (a global's, or the
// running function's own name when `global` is null) when some of them run
// code: when the name means that procedure no more, `node` evaluates the
// whole call into dst by the tree, and the run goes on at `target`, past
// the Call.
INSTRUCTION(CallBegin)
// dst = `proc` called with arguments `arguments[firstArg...]`, run in this
// loop (a frame on the value stack), or by the tree when its code cannot
// run. Without a CallBegin (`target` -1), it checks the name itself.
INSTRUCTION(Call)
// Members of a script class instance held by variable a, found through the
// member cache of the node (reachScriptMember), their procedures run in this
// loop with the instance as Me, their fields read and written in place. A
// host object's member is invoked from here as the tree invokes one (a
// variable argument by reference). Anything else (a member not reached
// straight, a count of arguments that differs) goes the node's way.
// dst = a.Name, for MemberExpr `node`.
INSTRUCTION(MemberGet)
// Before the arguments of MemberCall (when one may raise an error): finds
// the member (a host object's: lets the arguments run), or does the node's
// whole work and goes on at `target`.
INSTRUCTION(MemberBegin)
// dst = a.Name(arguments[firstArg...]) for CallExpr `node`; `dropsResult`:
// it is a statement. A variable argument goes by reference to a ByRef
// parameter.
INSTRUCTION(MemberCall)
// a.Name = arguments[firstArg] for AssignStmt `node` (dst: the call's
// result, dropped).
INSTRUCTION(MemberLet)
// Assignment `node` of the value in a to element b of the array in
// variable dst (`name(index) = value`); anything else, as Assign.
INSTRUCTION(StoreElement)
// End of a compound statement with no register to empty, then Finish: a
// body's last statement (and the jumps to it).
INSTRUCTION(EndFinish)
// Add...Mod and JumpEq...JumpGe whose b is an Integer or Long literal, held
// in `whole` too: an Integer or Long a goes the plain way without reading b.
// (\ and Mod only by a literal other than 0 and -1, so that the plain way
// needs no check of the divisor.)
INSTRUCTION(AddK) INSTRUCTION(SubK) INSTRUCTION(MulK) INSTRUCTION(IntDivK) INSTRUCTION(ModK)
INSTRUCTION(JumpEqK) INSTRUCTION(JumpNeK) INSTRUCTION(JumpLtK) INSTRUCTION(JumpGtK) INSTRUCTION(JumpLeK) INSTRUCTION(JumpGeK)
// Add...ModK whose result is the value of assignment `node` to a variable
// (a local, a field, a function's result or `global`): dst is that
// variable, written in place when it holds no string, object or array (and
// a global is still a plain variable), otherwise by the assignment's rule.
// They end the statement as StoreLocal does.
INSTRUCTION(AddTo) INSTRUCTION(SubTo) INSTRUCTION(MulTo) INSTRUCTION(DivTo) INSTRUCTION(IntDivTo) INSTRUCTION(ModTo)
INSTRUCTION(AddKTo) INSTRUCTION(SubKTo) INSTRUCTION(MulKTo) INSTRUCTION(IntDivKTo) INSTRUCTION(ModKTo)
// Call whose arguments run no code and whose callee's frame, when its code
// runs in this loop, begins at register dst, as in Lua: dst is its result
// slot, its parameters are the registers after it (where the arguments
// marked `inPlace` were computed), and it runs over the registers above,
// which the compiler left unused. The call moves no result and no such
// argument.
INSTRUCTION(CallInPlace)
// A loop's back edge: Tick's time check after a pass, then on at `target`
// (its top), in one instruction.
INSTRUCTION(LoopBack)
// End of a compound statement whose own registers are emptied first (a
// call statement's arguments, For Each's list and position).
INSTRUCTION(EndClear)
