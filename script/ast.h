#pragma once

// The executable form of a script: a tree of pre-resolved nodes.
//
// The parser builds these nodes and the binder (binder.cpp) resolves every name
// once: a variable becomes a frame slot, a global entry or a class field; a
// procedure becomes a pointer. Running a script is then a walk over nodes whose
// eval()/exec() do no name lookup at all, except for members of objects, which are
// late-bound and cached per call site. Statements report how they ended (Flow);
// errors travel as that Flow plus the interpreter's pending error, never as C++
// exceptions.
//
// Where each node's paths live:
//  - names (read, store, peek): eval.cpp; the inline reads (Expr::peek,
//    NameExpr::plainVariable) in interpreter.h;
//  - operators: the typed fast paths (ArithmeticExpr, comparisons) and the other
//    binary operators in operator_nodes.cpp, their general rules in operators.cpp;
//    UnaryExpr in eval.cpp;
//  - calls and array elements: call_nodes.cpp, arguments into a frame in
//    arguments.cpp; members of objects: member_nodes.cpp;
//  - statements: exec.cpp, except IfStmt::run and AssignStmt::run, which run
//    inline in a procedure's frame (run_frame.h).

#include "errors.h"
#include "object.h"
#include "value.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vbs {

class Interpreter;
struct Procedure;
struct ClassInfo;
struct GlobalEntry;
struct BuiltinFunction;
struct BodyCode;

enum class Flow : uint8_t { Normal, Error, ExitDo, ExitFor, ExitProc, Abort };

struct Node {
    int line = 0;
    int column = 0;
    virtual ~Node() = default;
};

enum class ExprKind : uint8_t { Other, Literal, Name, Member, Call };

struct Expr : Node {
    // Lets the interpreter tell names, members and calls apart without RTTI.
    ExprKind exprKind = ExprKind::Other;
    // Evaluates to a value (never a Ref). False: an error was raised.
    virtual bool eval(Interpreter &vm, Variant &out) = 0;
    // Assigns to the place this expression names (Let or Set).
    virtual bool assign(Interpreter &vm, Variant &value, bool isSet);
    // The variable this expression names, for passing by reference; null if none.
    virtual Variant *storage(Interpreter &vm) { (void)vm; return nullptr; }
    // A literal operand decides how a comparison converts the other side.
    virtual bool isLiteral() const { return false; }
    // Evaluates in statement position (a call whose result is dropped).
    virtual bool evalStatement(Interpreter &vm);
    // Evaluates as the condition of If/Do/While: Null counts as False.
    virtual bool evalCond(Interpreter &vm, bool &result);
    // The value in place, when reading it has no side effect (a literal or a
    // variable); null otherwise. Lets operators skip copying their operands.
    // Dispatched on exprKind rather than virtually: it runs for every operand.
    inline const Variant *peek(Interpreter &vm);
    // The same for the common cases only (a literal, a local, a global or a field
    // variable), without any call, for hot paths that must stay leaf code.
    inline const Variant *peekLeaf(Interpreter &vm);
};
using ExprPtr = std::unique_ptr<Expr>;

struct LiteralExpr : Expr {
    LiteralExpr() { exprKind = ExprKind::Literal; }
    Variant value;
    bool eval(Interpreter &, Variant &out) override { out = value; return true; }
    bool isLiteral() const override { return true; }
};

enum class BindKind : uint8_t {
    Unbound,      // not yet resolved
    Local,        // slot in the current frame
    Global,       // a global entry (variable, constant, procedure or named object)
    Field,        // a field of Me (inside a class)
    ClassMember,  // a method or property of Me called by bare name
    ReturnValue,  // the function's own name inside its body
    Builtin,      // a built-in function
    Constant,     // a built-in constant
    Dynamic       // unknown when compiled: looked up among globals when run
};

struct NameExpr : Expr {
    NameExpr() { exprKind = ExprKind::Name; }
    std::u16string name; // case-folded
    std::u16string rawName;
    BindKind kind = BindKind::Unbound;
    int index = 0;
    GlobalEntry *global = nullptr;
    const BuiltinFunction *builtin = nullptr;
    const Variant *constant = nullptr;
    bool strict = false;         // Option Explicit was in force where the name appears
    Procedure *scope = nullptr;  // the procedure the name appears in (null: top level)
    ClassInfo *cls = nullptr;    // the class the name appears in
    bool assignedTo = false;     // the name is the target of an assignment
    bool redimTarget = false;    // ReDim declares its name even under Option Explicit
    // A local declared by Const: a by-reference parameter gets its value, as
    // it gets a global constant's (whose storage() is null). (Checked where
    // arguments are passed, not in storage(), which appends in place call.)
    bool localConstant = false;

    bool eval(Interpreter &vm, Variant &out) override;
    bool assign(Interpreter &vm, Variant &value, bool isSet) override;
    Variant *storage(Interpreter &vm) override;
    bool evalStatement(Interpreter &vm) override;
    // What Expr::peek finds of a name beyond Expr::peekLeaf (a function's result,
    // a field outside its own object's frame, a constant).
    const Variant *peekOther(Interpreter &vm);
    // The variable this name stands for when it is a local or a global variable
    // (no lookup, nothing created); null otherwise. Defined in interpreter.h.
    inline Variant *plainVariable(Interpreter &vm);
    bool isLiteral() const override { return kind == BindKind::Constant; }
};


// A member cache: the id that `name` had on the last object table seen here.
struct MemberCache {
    const void *table = nullptr;
    int id = UnknownMember;
};

// `object.name` (object null: the innermost With object).
struct MemberExpr : Expr {
    MemberExpr() { exprKind = ExprKind::Member; }
    ExprPtr object;
    std::u16string name;
    std::u16string rawName;
    MemberCache cache;

    bool eval(Interpreter &vm, Variant &out) override;
    bool assign(Interpreter &vm, Variant &value, bool isSet) override;
    bool evalStatement(Interpreter &vm) override;
};

// `target(args)`: a call, an array index or a default-member access.
struct CallExpr : Expr {
    CallExpr() { exprKind = ExprKind::Call; }
    ExprPtr target;
    std::vector<ExprPtr> args; // null element: an omitted argument
    bool parens = true;

    bool eval(Interpreter &vm, Variant &out) override;
    bool assign(Interpreter &vm, Variant &value, bool isSet) override;
    bool evalStatement(Interpreter &vm) override;
    // `a(i) = value` when `a` is a variable holding an array. `handled` false:
    // not that case, and nothing was evaluated.
    bool assignElement(Interpreter &vm, Variant &value, bool &handled);

private:
    bool evalGeneral(Interpreter &vm, Variant &out);
    // `target(args) = value` when the target is itself such a call (`a(i)(j)`)
    // on a variable. `handled` false: not that case, and nothing was evaluated.
    bool assignNested(Interpreter &vm, Variant &value, CallKind kind, bool &handled);
    // The procedure last found to take its arguments straight into its frame here.
    Procedure *m_intoFrameFor = nullptr;
};

// `(expr)`: forces by-value passing.
struct ParenExpr : Expr {
    ExprPtr inner;
    bool eval(Interpreter &vm, Variant &out) override { return inner->eval(vm, out); }
};

enum class Op : uint8_t {
    Neg, Not,
    Pow, Mul, Div, IntDiv, Mod, Add, Sub, Concat,
    Eq, Ne, Lt, Gt, Le, Ge, Is,
    And, Or, Xor, Eqv, Imp
};

struct UnaryExpr : Expr {
    Op op;
    ExprPtr operand;
    bool eval(Interpreter &vm, Variant &out) override;
    bool isLiteral() const override { return op == Op::Neg && operand->isLiteral(); }
};

// Made by newBinaryExpr(), which picks a node specialised for the operator.
struct BinaryExpr : Expr {
    Op op;
    ExprPtr lhs, rhs;
    bool eval(Interpreter &vm, Variant &out) override;
};
std::unique_ptr<BinaryExpr> newBinaryExpr(Op op);
// A value as a condition: Boolean as is, Null as False, others converted.
bool valueAsCondition(Interpreter &vm, const Variant &v, bool &result);

struct NewExpr : Expr {
    std::u16string className;
    std::u16string rawName;
    bool strict = false; // under Option Explicit, an unknown class is an undefined name
    bool eval(Interpreter &vm, Variant &out) override;
};

struct MeExpr : Expr {
    bool eval(Interpreter &vm, Variant &out) override;
};

// ---- statements ----

// Statements a procedure body runs inline (see run_frame.h), as flags.
enum InlineKind : uint8_t { InlineNone = 0, InlineIf = 1, InlineAssign = 2 };

struct Stmt : Node {
    InlineKind inlineKind = InlineNone;
    virtual Flow exec(Interpreter &vm) = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

struct CallStmt : Stmt {
    ExprPtr call;
    Flow exec(Interpreter &vm) override;
};

struct AssignStmt : Stmt {
    AssignStmt() { inlineKind = InlineAssign; }
    ExprPtr target;
    ExprPtr value;
    bool isSet = false;
    Flow exec(Interpreter &vm) override;
    // What exec() does, inline where it is used (run_frame.h).
    inline Flow run(Interpreter &vm);
    // Its second half: stores the value (also for compiled code, bytecode.h).
    inline Flow store(Interpreter &vm, Variant &v);

    [[gnu::noinline]] Flow assignOther(Interpreter &vm, Variant &v);
};

// `name = name & expr` on a plain variable: appends in place.
struct AppendStmt : Stmt {
    NameExpr *target = nullptr;   // whole->lhs
    Expr *tail = nullptr;         // whole->rhs
    std::unique_ptr<BinaryExpr> whole;
    Flow exec(Interpreter &vm) override;
};

struct IfStmt : Stmt {
    IfStmt() { inlineKind = InlineIf; }
    std::vector<std::pair<ExprPtr, Block>> branches;
    Block elseBlock;
    Flow exec(Interpreter &vm) override;
    // What exec() does, inline where it is used (run_frame.h).
    inline Flow run(Interpreter &vm);
};

struct SelectStmt : Stmt {
    struct Case {
        std::vector<ExprPtr> values;
        Block body;
        bool isElse = false;
    };
    ExprPtr subject;
    std::vector<Case> cases;
    Flow exec(Interpreter &vm) override;
};

struct ForStmt : Stmt {
    ExprPtr var;
    ExprPtr from, to, step;
    Block body;
    Flow exec(Interpreter &vm) override;

    // The steps of exec(), which compiled code (bytecode.h) takes one by one.
    // A loop over integer bounds, the common case, counts in plain integers:
    struct Counting {
        int64_t cur = 0, last = 0, inc = 0;
        bool isLong = false; // cur is stored as a Long (or, past its range, a Double)
        bool endLong = false, stepLong = false; // the bounds' subtypes
        Variant *counter = nullptr; // a local or global counter, found once
    };
    // Evaluates the bounds. True: an integer loop, ready in `loop`. False: the
    // statement has run its other way (bounds of other types, or a header that
    // failed), and `flow` is how it ended.
    bool begin(Interpreter &vm, Counting &loop, Flow &flow);
    // Stores the counter for the next pass; `past`: the loop is over. (Inline
    // in run_frame.h for a local or global counter.)
    inline bool storeCounter(Interpreter &vm, Counting &loop, bool &past);
    // After a pass, reads the counter back and steps it. Finished: the body left
    // a counter that is no integer, so the rest of the loop ran in Variant
    // arithmetic, and `flow` is how it ended. (Inline in run_frame.h for a local
    // or global counter holding an integer.)
    enum class Step : uint8_t { Again, Failed, Finished };
    inline Step advance(Interpreter &vm, Counting &loop, Flow &flow);
    // advance() and storeCounter() in one, for the common pass: a local or
    // global counter that still holds an Integer or a Long, stepped within its
    // subtype. False: not that case, and nothing changed. (Inline in
    // run_frame.h.)
    static inline bool stepInPlace(Counting &loop, bool &past);
    bool storeCounterElsewhere(Interpreter &vm, const Variant &counter);
    Step advanceSlow(Interpreter &vm, Counting &loop, Flow &flow);
    Flow variantLoop(Interpreter &vm, const Variant &end, const Variant &stepValue, double stepSign);
};

struct ForEachStmt : Stmt {
    ExprPtr var;
    ExprPtr collection;
    Block body;
    Flow exec(Interpreter &vm) override;
    // The first step of exec(), which compiled code (bytecode.h) takes too:
    // evaluates the collection into `items`, an array (the array's snapshot, or
    // what an object enumerated). False: there was no collection, the statement
    // has ended its own way, and `flow` is how.
    bool begin(Interpreter &vm, Variant &items, Flow &flow);
};

struct DoStmt : Stmt {
    ExprPtr cond;       // null: loop forever
    bool preTest = true;
    bool until = false;
    bool isWhileWend = false; // Exit Do leaves the enclosing Do, not a While
    Block body;
    Flow exec(Interpreter &vm) override;
};

struct ExitStmt : Stmt {
    Flow kind;
    Flow exec(Interpreter &) override { return kind; }
};

struct WithStmt : Stmt {
    ExprPtr object;
    Block body;
    Flow exec(Interpreter &vm) override;
};

struct DimStmt : Stmt {
    struct Item {
        std::unique_ptr<NameExpr> name;
        std::vector<ExprPtr> bounds;
        bool isArray = false;
    };
    std::vector<Item> items;
    Flow exec(Interpreter &vm) override;
};

struct ReDimStmt : Stmt {
    struct Item {
        ExprPtr target;
        std::vector<ExprPtr> bounds;
    };
    bool preserve = false;
    std::vector<Item> items;
    Flow exec(Interpreter &vm) override;
};

struct EraseStmt : Stmt {
    ExprPtr target;
    Flow exec(Interpreter &vm) override;
};

struct OnErrorStmt : Stmt {
    bool resumeNext = false;
    Flow exec(Interpreter &vm) override;
};

struct ConstStmt : Stmt {
    std::vector<std::pair<std::unique_ptr<NameExpr>, ExprPtr>> items;
    Flow exec(Interpreter &vm) override;
};

// ---- declarations ----

enum class ProcKind : uint8_t { Sub, Function, PropertyGet, PropertyLet, PropertySet, TopLevel };

struct Param {
    std::u16string name;
    bool byVal = false;
    bool isArray = false;
};

struct Unit;

struct Procedure {
    ProcKind kind = ProcKind::Sub;
    std::u16string name;  // folded
    std::u16string rawName;
    std::vector<Param> params;
    bool isPublic = true;
    bool isDefault = false;
    ClassInfo *owner = nullptr;
    Block body;
    // Slot 0 holds a function's result; parameters follow, then locals.
    std::unordered_map<std::u16string, int> slotOfName;
    int slotCount = 1;
    // The slots of the locals its Const statements declare.
    std::vector<int> constantSlots;
    Unit *unit = nullptr;
    int line = 0;
    int column = 0;
    // The body compiled (bytecode.h); null: it runs by its tree.
    std::shared_ptr<const BodyCode> code;

    bool returnsValue() const { return kind == ProcKind::Function || kind == ProcKind::PropertyGet; }

    bool isConstantSlot(int slot) const
    {
        return std::find(constantSlots.begin(), constantSlots.end(), slot) != constantSlots.end();
    }

    int addSlot(const std::u16string &folded)
    {
        auto it = slotOfName.find(folded);
        if (it != slotOfName.end())
            return it->second;
        slotOfName.emplace(folded, slotCount);
        return slotCount++;
    }
};

struct FieldDecl {
    std::u16string name;
    bool isPublic = true;
    bool isArray = false;
    std::vector<int> bounds; // fixed bounds; empty + isArray: dynamic
};

struct ClassMemberInfo {
    enum class Kind : uint8_t { Field, Method, Property } kind = Kind::Field;
    int field = -1;
    Procedure *method = nullptr;
    Procedure *get = nullptr, *let = nullptr, *set = nullptr;
    bool isPublic = true;
};

struct ClassInfo {
    std::u16string name;
    std::u16string rawName;
    std::vector<FieldDecl> fields;
    std::vector<ClassMemberInfo> members; // index + 1 = member id
    std::unordered_map<std::u16string, int> memberIndex;
    int defaultMember = -1; // index into members
    Procedure *initialize = nullptr;
    Procedure *terminate = nullptr;
    std::vector<std::unique_ptr<Procedure>> procedures;
};

// One piece of source added to the engine (AddCode, Execute...): owns its tree.
struct Unit {
    std::u16string source;
    ErrorOrigin origin = ErrorOrigin::Code; // what the unit's text is, for error reports
    std::vector<std::u16string_view> lines;
    std::unique_ptr<Procedure> topLevel;
    std::vector<std::unique_ptr<Procedure>> procedures;
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::vector<std::unique_ptr<Expr>> constExprs;
    // The Const statements outside procedures, nested in blocks or not, which
    // run before the rest (found once, by the parser: a host's statement may
    // run its unit many times).
    std::vector<ConstStmt *> topLevelConsts;
    bool optionExplicit = false;
    // Every name in the unit, with its scope, for the binder.
    std::vector<NameExpr *> names;
    // Global names declared by Dim/Const/Private/Public at top level.
    std::vector<std::u16string> declaredGlobals;
    std::vector<std::u16string> rawDeclaredGlobals;

    std::u16string_view lineText(int line) const
    {
        return line >= 1 && size_t(line) <= lines.size() ? lines[size_t(line) - 1] : std::u16string_view();
    }
};

} // namespace vbs
