// Operator nodes specialised by operator.
//
// The parser asks newBinaryExpr() for the node of an operator. Arithmetic and
// comparison operators get a node type of their own, compiled per operator, whose
// eval() first tries the common cases inline (numericpaths.h). Comparisons also
// answer evalCond() with a plain bool, so that `If a < b` never builds a Boolean
// Variant. Everything else (strings, dates, Null, Empty, objects, overflow,
// division by zero) goes to binaryOp(), the one place that holds the full rules.

#include "convert.h"
#include "interpreter.h"
#include "numericpaths.h"

#include <cmath>

namespace vbs {

namespace {

// The value of an operand, copied from where it is when it can be read in place.
[[gnu::always_inline]] inline bool copyOf(Interpreter &vm, Expr &e, Variant &out)
{
    if (const Variant *v = e.peek(vm)) {
        out = *v;
        return true;
    }
    return e.eval(vm, out);
}

// Both operand values, read in place when they are plain variables or literals.
// The left one is read in place only when the right one has no side effect, so
// that the left is still evaluated first.
class Operands {
public:
    [[gnu::always_inline]] bool fetch(Interpreter &vm, BinaryExpr &e)
    {
        m_b = e.rhs->peek(vm);
        if (m_b) {
            m_a = e.lhs->peek(vm);
            if (m_a)
                return true;
            m_a = &m_tempA;
            return e.lhs->eval(vm, m_tempA);
        }
        m_a = &m_tempA;
        m_b = &m_tempB;
        return copyOf(vm, *e.lhs, m_tempA) && e.rhs->eval(vm, m_tempB);
    }
    const Variant &a() const { return *m_a; }
    const Variant &b() const { return *m_b; }
    // The left value when it was evaluated here (a temporary nobody else sees).
    Variant *ownedA() { return m_a == &m_tempA ? &m_tempA : nullptr; }

private:
    Variant m_tempA, m_tempB;
    const Variant *m_a = nullptr;
    const Variant *m_b = nullptr;
};

// Both operands read in place, for the hot path of a comparison: plain variables
// or literals and a plain numeric case; the rest goes to its out-of-line evalSlow().
struct InPlace {
    const Variant *a; // null unless both operands are read in place
    const Variant *b;
};
[[gnu::always_inline]] inline InPlace operandsInPlace(Interpreter &vm, BinaryExpr &e)
{
    const Variant *b = e.rhs->peek(vm);
    return {b ? e.lhs->peek(vm) : nullptr, b};
}

template <Op O>
struct ArithmeticExpr final : BinaryExpr {
    [[gnu::always_inline]] static bool quick(const Variant &a, const Variant &b, Variant &out)
    {
        return numeric::arithmetic<O>(a, b, out);
    }

    // `out` doubles as the place an evaluated operand is kept, which saves a
    // temporary: quick() reads both operands before it stores.
    bool eval(Interpreter &vm, Variant &out) override
    {
        const Variant *b = rhs->peek(vm);
        if (b) {
            if (const Variant *a = lhs->peek(vm)) {
                if (quick(*a, *b, out))
                    return true;
                return binaryOp(vm, O, *a, *b, out, lhs->isLiteral(), rhs->isLiteral());
            }
            if (!lhs->eval(vm, out))
                return false;
            if (quick(out, *b, out))
                return true;
            Variant a = std::move(out);
            return binaryOp(vm, O, a, *b, out, lhs->isLiteral(), rhs->isLiteral());
        }
        // The left operand is taken before the right one runs, which may change it.
        Variant a;
        if (!copyOf(vm, *lhs, a) || !rhs->eval(vm, out))
            return false;
        if (quick(a, out, out))
            return true;
        Variant bValue = std::move(out);
        return binaryOp(vm, O, a, bValue, out, lhs->isLiteral(), false);
    }
};

template <Op O>
struct ComparisonExpr final : BinaryExpr {
    [[gnu::always_inline]] static int quick(const Variant &a, const Variant &b)
    {
        return numeric::comparison<O>(a, b);
    }

    bool eval(Interpreter &vm, Variant &out) override
    {
        auto [a, b] = operandsInPlace(vm, *this);
        int r;
        if (a && (r = quick(*a, *b)) >= 0) {
            out = Variant::boolean(r);
            return true;
        }
        return evalSlow(vm, out);
    }

    // The hot path calls nothing, so that it needs no stack frame: both operands
    // read in place and a plain numeric comparison. The rest goes on in
    // evalCondOperands() (a tail call).
    bool evalCond(Interpreter &vm, bool &result) override
    {
        const Variant *b = rhs->peekLeaf(vm);
        const Variant *a = b ? lhs->peekLeaf(vm) : nullptr;
        int r;
        if (a && (r = quick(*a, *b)) >= 0) {
            result = r;
            return true;
        }
        return evalCondOperands(vm, result);
    }

    [[gnu::noinline]] bool evalCondOperands(Interpreter &vm, bool &result)
    {
        auto [a, b] = operandsInPlace(vm, *this);
        int r;
        if (a && (r = quick(*a, *b)) >= 0) {
            result = r;
            return true;
        }
        if (b && !a) {
            // `x(i) < y`: only the left operand to evaluate.
            Variant left;
            if (!lhs->eval(vm, left))
                return false;
            if ((r = quick(left, *b)) >= 0) {
                result = r;
                return true;
            }
            Variant out;
            return binaryOp(vm, O, left, *b, out, lhs->isLiteral(), rhs->isLiteral())
                && valueAsCondition(vm, out, result);
        }
        Variant out;
        return evalSlow(vm, out) && valueAsCondition(vm, out, result);
    }

    [[gnu::noinline]] bool evalSlow(Interpreter &vm, Variant &out)
    {
        Operands v;
        if (!v.fetch(vm, *this))
            return false;
        int r = quick(v.a(), v.b());
        if (r >= 0) {
            out = Variant::boolean(r);
            return true;
        }
        return binaryOp(vm, O, v.a(), v.b(), out, lhs->isLiteral(), rhs->isLiteral());
    }
};

} // namespace

// The other operators: ^, &, Is and the logical ones.
bool BinaryExpr::eval(Interpreter &vm, Variant &out)
{
    Operands v;
    if (!v.fetch(vm, *this))
        return false;
    const Variant &a = v.a(), &b = v.b();
    // `a & b & c`: the left string is a temporary of this chain.
    if (op == Op::Concat && v.ownedA() && appendToTemporary(*v.ownedA(), b, out))
        return true;
    return binaryOp(vm, op, a, b, out, lhs->isLiteral(), rhs->isLiteral());
}

bool appendToTemporary(Variant &temporary, const Variant &b, Variant &out)
{
    if (!temporary.isString() || !b.isString() || temporary.strRep()->refs != 1 || temporary.strRep()->oddByte
        || b.strRep()->oddByte)
        return false;
    Variant joined = std::move(temporary);
    joined.appendString(b.str());
    out = std::move(joined);
    return true;
}

bool valueAsCondition(Interpreter &vm, const Variant &v, bool &result)
{
    if (v.tag() == Tag::Boolean) {
        result = v.asBool();
        return true;
    }
    if (v.isNull()) {
        result = false;
        return true;
    }
    return toBool(vm, v, result);
}

bool Expr::evalCond(Interpreter &vm, bool &result)
{
    Variant v;
    return eval(vm, v) && valueAsCondition(vm, v, result);
}

std::unique_ptr<BinaryExpr> newBinaryExpr(Op op)
{
    std::unique_ptr<BinaryExpr> e;
    switch (op) {
    case Op::Add: e = std::make_unique<ArithmeticExpr<Op::Add>>(); break;
    case Op::Sub: e = std::make_unique<ArithmeticExpr<Op::Sub>>(); break;
    case Op::Mul: e = std::make_unique<ArithmeticExpr<Op::Mul>>(); break;
    case Op::Div: e = std::make_unique<ArithmeticExpr<Op::Div>>(); break;
    case Op::IntDiv: e = std::make_unique<ArithmeticExpr<Op::IntDiv>>(); break;
    case Op::Mod: e = std::make_unique<ArithmeticExpr<Op::Mod>>(); break;
    case Op::Eq: e = std::make_unique<ComparisonExpr<Op::Eq>>(); break;
    case Op::Ne: e = std::make_unique<ComparisonExpr<Op::Ne>>(); break;
    case Op::Lt: e = std::make_unique<ComparisonExpr<Op::Lt>>(); break;
    case Op::Gt: e = std::make_unique<ComparisonExpr<Op::Gt>>(); break;
    case Op::Le: e = std::make_unique<ComparisonExpr<Op::Le>>(); break;
    case Op::Ge: e = std::make_unique<ComparisonExpr<Op::Ge>>(); break;
    default: e = std::make_unique<BinaryExpr>(); break;
    }
    e->op = op;
    return e;
}

} // namespace vbs
