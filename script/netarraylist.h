#pragma once

// System.Collections.ArrayList as scripts see it through COM: a list of any
// values, indexed from 0, that grows as items are added. Its Item is the
// default member (`list(0)`), For Each walks it from the first item, and its
// errors are the exceptions .NET throws (netinterop.h).

#include "netinterop.h"

#include <vector>

namespace vbs {

class NetArrayList : public ClrObject {
public:
    NetArrayList() = default;
    explicit NetArrayList(std::vector<Variant> items);
    std::u16string typeName() const override { return u"ArrayList"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override;
    bool enumerate(Interpreter &vm, std::vector<Variant> &items) override;

protected:
    const std::vector<std::u16string> &memberNames() const override;

private:
    // ArrayList's growth: four items at first, then twice the room, or what
    // is needed when that is more.
    void ensureCapacity(size_t needed);
    bool insertItems(Interpreter &vm, int32_t index, std::vector<Variant> items);
    // The checks RemoveRange, GetRange and Reverse make of an index and a count.
    bool checkRange(Interpreter &vm, int32_t index, int32_t count) const;
    bool indexOf(Interpreter &vm, std::span<Variant> args, bool last, Variant &result) const;
    bool sort(Interpreter &vm, std::span<Variant> args);
    bool setCapacity(Interpreter &vm, const Variant &value);

    std::vector<Variant> m_items;
    size_t m_capacity = 0;
};

// The items of a value a script passes where .NET takes a collection (AddRange,
// InsertRange): an array's items, or those an object's For Each walks.
bool clrCollectionItems(Interpreter &vm, const Variant &value, std::vector<Variant> &out);

// Sorts values by Comparer.Default, raising what .NET raises when two of them
// cannot be ordered; `items` is left as it was then.
bool clrSort(Interpreter &vm, std::vector<Variant> &items);

} // namespace vbs
