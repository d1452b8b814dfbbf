// System.Collections.Stack and System.Collections.Queue as scripts see them
// through COM. One class holds both, since they differ only in which end
// items leave by and in their members' names: a Stack's Pop, Peek, ToArray and
// For Each start from the item pushed last, a Queue's from the one enqueued
// first. Taking from an empty one is .NET's InvalidOperationException.

#include "netstackqueue.h"
#include "errors.h"
#include "interpreter.h"
#include "netinterop.h"

#include <algorithm>
#include <deque>

namespace vbs {

namespace {

enum class Order { Stack, Queue };

// Both kinds number their members alike: Put and Take are Push and Pop, or
// Enqueue and Dequeue.
enum Member { Put = 1, Take, Peek, Count, Contains, ToArray, Clear, Clone, TrimToSize };

class NetStackQueue : public ClrObject {
public:
    explicit NetStackQueue(Order order) : m_order(order) {}
    std::u16string typeName() const override { return m_order == Order::Stack ? u"Stack" : u"Queue"; }

    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (kind == CallKind::Let || kind == CallKind::Set)
            return vm.raise(err::IllegalAssignment);
        switch (id) {
        case Put:
            if (!clrArgCount(vm, args, 1))
                return false;
            m_items.push_back(clrArg(args, 0));
            return true;
        case Take:
        case Peek: {
            if (!clrArgCount(vm, args, 0))
                return false;
            if (m_items.empty())
                return raiseClr(vm, ClrException::InvalidOperation,
                                m_order == Order::Stack ? u"Stack empty." : u"Queue empty.");
            Variant &next = m_order == Order::Stack ? m_items.back() : m_items.front();
            result = next;
            if (id == Take) {
                Variant gone = std::move(next);
                if (m_order == Order::Stack)
                    m_items.pop_back();
                else
                    m_items.pop_front();
            }
            return true;
        }
        case Count:
            if (!clrArgCount(vm, args, 0))
                return false;
            result = Variant::longValue(int32_t(m_items.size()));
            return true;
        case Contains:
            if (!clrArgCount(vm, args, 1))
                return false;
            result = Variant::boolean(std::any_of(m_items.begin(), m_items.end(),
                                                  [&](const Variant &v) { return clrEquals(v, args[0]); }));
            return true;
        case ToArray:
            if (!clrArgCount(vm, args, 0))
                return false;
            result = Variant::list(inOrder());
            return true;
        case Clear: {
            std::deque<Variant> gone;
            gone.swap(m_items);
            return true;
        }
        case Clone: {
            auto *copy = new NetStackQueue(m_order);
            copy->m_items = m_items;
            result = Variant::object(copy);
            return true;
        }
        case TrimToSize:
            return true;
        default:
            return vm.raise(err::NoSuchMember);
        }
    }

    bool enumerate(Interpreter &, std::vector<Variant> &items) override
    {
        items = inOrder();
        return true;
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> stackNames = {u"push", u"pop", u"peek", u"count",
                                                               u"contains", u"toarray", u"clear", u"clone"};
        static const std::vector<std::u16string> queueNames = {
            u"enqueue", u"dequeue", u"peek", u"count", u"contains", u"toarray", u"clear", u"clone", u"trimtosize"};
        return m_order == Order::Stack ? stackNames : queueNames;
    }

private:
    // The items in the order they would leave.
    std::vector<Variant> inOrder() const
    {
        std::vector<Variant> items(m_items.begin(), m_items.end());
        if (m_order == Order::Stack)
            std::reverse(items.begin(), items.end());
        return items;
    }

    Order m_order;
    std::deque<Variant> m_items;
};

} // namespace

Object *newNetStack()
{
    return new NetStackQueue(Order::Stack);
}

Object *newNetQueue()
{
    return new NetStackQueue(Order::Queue);
}

} // namespace vbs
