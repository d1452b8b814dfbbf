#pragma once

// The ten binding tables: for each kind of element that routes an event, the
// statement text bound to each element index 0 to 999.
//
// ObjectSub names a table by its short name, compared exactly and in the order
// below ("ButtonS" binds, "buttonS" does not). Drive lists have "DriveS", which
// comes last so that it never shadows one of the other nine. A table entry
// belongs to the index, not to an element: it may be filled before the element
// exists and stays when the element is hidden.

#include <QString>

#include <array>
#include <vector>

namespace host {

enum class BindingTable { Dir, Check, Button, Image, Timer, Option, File, Picture, List, Drive, None };

constexpr int kBindingTableCount = 10;
constexpr int kBindableIndexes = 1000;

class Bindings {
public:
    Bindings();

    // ObjectSub: stores `statement` for `index` in the table named `shortName`.
    // An unknown name or an index outside 0 to 999 stores nothing.
    void bind(const QString &shortName, const QString &statement, int index);
    // The statement bound to `index` of `table`; empty when none is, or when the
    // index is outside 0 to 999.
    QString statement(BindingTable table, int index) const;

    static const QString &shortName(BindingTable table);

private:
    std::array<std::vector<QString>, kBindingTableCount> m_tables;
};

} // namespace host
