#pragma once

// What list boxes, folder lists and file lists share: a QListWidget of items and
// the members that read them (List(i), ListCount, ListIndex, Text). A kind adds
// its own rows to itemListMembers().

#include "host/element.h"
#include "host/members.h"

#include <QListWidget>

namespace host {

class ItemList : public Element {
public:
    enum class DoubleClick { Fires, Quiet };
    ItemList(HostWindow &window, const KindInfo &kind, int index, DoubleClick doubleClick);
    QListWidget *list() const { return static_cast<QListWidget *>(widget()); }

    // Rows above the items (a folder list shows the folders above its own).
    virtual int firstItemRow() const { return 0; }
    int count() const { return list()->count() - firstItemRow(); }
    // The text of item i; a kind may answer indexes below 0 (a folder list's
    // -1 is its own folder).
    virtual QString item(int i) const;
    virtual bool setItem(int i, const QString &text);
    int listIndex() const { return list()->currentRow() < 0 ? -1 : list()->currentRow() - firstItemRow(); }
    void setListIndex(int i);
};

const MemberTable<Element> &itemListMembers();

} // namespace host
