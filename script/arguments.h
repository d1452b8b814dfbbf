#pragma once

// The arguments of a call: evaluated into a short list, or straight into the
// callee's frame when nothing needs writing back afterwards. Shared by the call
// and member nodes (call_nodes.cpp, member_nodes.cpp).

#include "ast.h"
#include "interpreter.h"

#include <new>
#include <span>
#include <vector>

namespace vbs {

struct BuiltinFunction;

// Argument values for one call, kept on the C++ stack for the usual few.
class ArgList {
public:
    explicit ArgList(size_t n) : m_size(n)
    {
        if (n > InlineCount) {
            m_heap = new Variant[n];
            m_data = m_heap;
        } else {
            m_data = reinterpret_cast<Variant *>(m_inline);
            for (size_t i = 0; i < n; ++i)
                new (&m_data[i]) Variant();
        }
    }
    ~ArgList()
    {
        if (m_heap) {
            delete[] m_heap;
        } else {
            for (size_t i = 0; i < m_size; ++i)
                m_data[i].~Variant();
        }
    }
    ArgList(const ArgList &) = delete;
    ArgList &operator=(const ArgList &) = delete;
    Variant &operator[](size_t i) { return m_data[i]; }
    std::span<Variant> span() { return {m_data, m_size}; }
    size_t size() const { return m_size; }

private:
    static constexpr size_t InlineCount = 6;
    alignas(Variant) unsigned char m_inline[InlineCount * sizeof(Variant)];
    Variant *m_heap = nullptr;
    Variant *m_data;
    size_t m_size;
};

// A by-reference array element argument is copied in and written back after the
// call, to the element its indexes named when the argument was evaluated (they
// are not evaluated again).
struct WriteBack {
    Variant *array;               // the variable holding the array
    std::vector<Variant> indexes;
    Variant value;                // the callee's variable; the argument is a Ref to it
};

// Evaluates the arguments of a call. With byRef, plain variables are passed as Refs
// (for procedures, only to ByRef parameters: `params` says which).
bool evalArgs(Interpreter &vm, std::vector<ExprPtr> &exprs, ArgList &args, bool byRef, const Procedure *proc,
              std::vector<WriteBack> *writeBacks);
// After a call with array elements passed by reference: the elements take what
// the callee left in them, even when it then failed (as a variable would have);
// the call's own error wins over any error of the write-back.
bool finishWriteBacks(Interpreter &vm, bool called, std::vector<WriteBack> &writeBacks);
// True when a call's arguments can be evaluated straight into the callee's frame:
// the count matches and no array element goes to a ByRef parameter (those are
// copied in and written back after the call, see WriteBack).
bool canEvalIntoFrame(const Procedure *proc, const std::vector<ExprPtr> &exprs);
// Calls a procedure whose arguments are evaluated straight into its new frame:
// no argument list, no copies.
bool callEvaluatingIntoFrame(Interpreter &vm, Procedure *proc, ClassInstance *me, std::vector<ExprPtr> &exprs,
                             Variant *out);
// A built-in function with its argument count checked; with argument expressions.
bool callBuiltin(Interpreter &vm, const BuiltinFunction *f, std::span<Variant> args, Variant &out);
bool callBuiltinWith(Interpreter &vm, const BuiltinFunction *f, std::vector<ExprPtr> &exprs, Variant &out);
// A built-in named as a statement (`Randomize 1`, `Call CByte(1)`), its value dropped.
bool callBuiltinStatement(Interpreter &vm, const BuiltinFunction *f, std::vector<ExprPtr> &exprs);

// Member calls (member_nodes.cpp). memberObject finds the object whose member is
// reached, held in `holder`; with `inPlace` a plain variable is read where it is,
// without a counted copy, and the caller must then reach invokeMember (which holds
// the object) before anything else runs.
bool memberObject(Interpreter &vm, MemberExpr &m, Variant &holder, Object *&obj, bool inPlace = false);
// `object.Method(args)`: calls the member with the arguments (`out` null: the
// result is dropped).
bool callMember(Interpreter &vm, MemberExpr &m, std::vector<ExprPtr> &exprs, Variant *out);

// The straight route into a member of a script class instance (member_nodes.cpp,
// and compiled code): for reading it (Get), assigning it (Let) or calling it with
// arguments (Call), its field (not for Call) or the procedure to run with the
// instance as Me. False: no straight route (no script instance of this
// interpreter, a private member reached from outside, no procedure for the use);
// the member's general way then applies. The count of arguments is the caller's
// to check. Fills the member cache of `m`.
enum class MemberUse : uint8_t { Get, Let, Call };
struct ReachedMember {
    ClassInstance *instance = nullptr;
    Variant *field = nullptr;
    Procedure *proc = nullptr;
};
bool reachScriptMember(Interpreter &vm, MemberExpr &m, Object *obj, MemberUse use, ReachedMember &out);

} // namespace vbs
