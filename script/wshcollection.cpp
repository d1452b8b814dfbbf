// IWshCollection (wshcollection.h).

#include "wshcollection.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"

namespace vbs {

namespace {

// Serves a list of values, fixed at construction, to scripts through numbered members. The ids
// invoke tests are positions in memberNames plus one, as SimpleObject::memberId computes them, so
// both must change together. Assignments are refused before the member is looked at, so even an
// unknown member reports IllegalAssignment then.
class WshCollection : public SimpleObject {
public:
    WshCollection(std::vector<Variant> items, std::u16string (*byName)(std::u16string_view))
        : m_items(std::move(items)), m_byName(byName)
    {
    }
    std::u16string typeName() const override { return u"IWshCollection"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (kind == CallKind::Let || kind == CallKind::Set)
            return vm.raise(err::IllegalAssignment);
        if (id == 2 || id == 3) { // Count, length
            result = Variant::longValue(int32_t(m_items.size()));
            return true;
        }
        if (id != DefaultMember && id != 1)
            return vm.raise(err::NoSuchMember);
        if (args.size() != 1)
            return vm.raise(err::WrongArgCount);
        const Variant &key = args[0].deref();
        // With m_byName set, a string is a name even when it looks like a number: "0" goes to the
        // callback, not to index 0. Without it, a string key goes on to toLong.
        if (key.isString() && m_byName) {
            result = Variant::string(m_byName(key.str()));
            return true;
        }
        int32_t index;
        if (!toLong(vm, key, index))
            return false;
        // Indexes are zero-based: with three items, 0 to 2 answer and 3 raises Subscript.
        if (index < 0 || size_t(index) >= m_items.size())
            return vm.raise(err::Subscript);
        result = m_items[size_t(index)];
        return true;
    }
    bool enumerate(Interpreter &, std::vector<Variant> &items) override
    {
        items = m_items;
        return true;
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"item", u"count", u"length"};
        return names;
    }

private:
    std::vector<Variant> m_items;
    std::u16string (*m_byName)(std::u16string_view);
};

} // namespace

Object *newWshCollection(std::vector<Variant> items, std::u16string (*byName)(std::u16string_view))
{
    return new WshCollection(std::move(items), byName);
}

} // namespace vbs
