// Dir: a folder list. It shows the folders from the root down to its own folder,
// then that folder's subfolders, indented by depth. Double-clicking a folder, or
// a script setting Path, opens it; each change of folder runs the "DirS"
// statement of its index. As scripts expect of such a list, List(-1) is the
// folder itself and List(0) to List(ListCount - 1) its subfolders.

#include "filesystemlist.h"
#include "itemlist.h"

#include <QDir>

namespace host {

namespace {

class Dir final : public ItemList {
public:
    Dir(HostWindow &window, int index) : ItemList(window, dirKind(), index, DoubleClick::Quiet)
    {
        QObject::connect(list(), &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
            setPath(item->data(Qt::UserRole).toString());
        });
        show(QDir::currentPath());
    }

    QString path() const { return m_path; }
    // Opens `folder`; false when it is no folder. A change of folder fires.
    bool setPath(const QString &folder)
    {
        const QString clean = existingFolder(folder);
        if (clean.isEmpty())
            return false;
        const bool changed = clean != m_path;
        show(clean);
        if (changed)
            fire();
        return true;
    }
    void refresh() { show(m_path); }

    int firstItemRow() const override { return m_firstItemRow; }
    QString item(int i) const override
    {
        if (i < 0 && i >= -m_firstItemRow) {
            QListWidgetItem *entry = list()->item(m_firstItemRow + i);
            return entry ? entry->data(Qt::UserRole).toString() : QString();
        }
        if (i < 0 || i >= count())
            return QString();
        return list()->item(i + m_firstItemRow)->data(Qt::UserRole).toString();
    }
    bool setItem(int, const QString &) override { return false; }

    void copySettingsFrom(const Element &model) override
    {
        Element::copySettingsFrom(model);
        show(static_cast<const Dir &>(model).m_path);
    }

private:
    void show(const QString &folder)
    {
        m_path = folder;
        list()->clear();
        QStringList chain;
        for (QDir up(folder);; ) {
            chain.prepend(up.absolutePath());
            if (!up.cdUp())
                break;
        }
        int depth = 0;
        for (const QString &step : chain) {
            const QString name = depth == 0 ? step : QDir(step).dirName();
            addRow(QString(depth * 2, QLatin1Char(' ')) + name, step);
            ++depth;
        }
        m_firstItemRow = list()->count();
        const QDir dir(folder);
        for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
            addRow(QString(depth * 2, QLatin1Char(' ')) + sub, dir.absoluteFilePath(sub));
        list()->setCurrentRow(m_firstItemRow - 1);
    }
    void addRow(const QString &text, const QString &path)
    {
        auto *item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, path);
        list()->addItem(item);
    }

    QString m_path;
    int m_firstItemRow = 0;
};

Dir &dir(Element &e)
{
    return static_cast<Dir &>(e);
}

const MemberTable<Element> &members()
{
    using Row = Member<Element>;
    static const MemberTable<Element> table(itemListMembers(), {
        Row{u"path", [](Element &e, Call &c) {
            if (!c.assigning())
                return c.give(dir(e).path());
            QString path;
            if (!c.assignedText(path))
                return false;
            return dir(e).setPath(path) ? true : c.fail(vbs::err::PathNotFound);
        }},
        Row{u"refresh", [](Element &e, Call &) {
            dir(e).refresh();
            return true;
        }},
    }, u"path");
    return table;
}

} // namespace

const KindInfo &dirKind()
{
    static const KindInfo info{
        ElementKind::Dir, QStringLiteral("Dir"), BindingTable::Dir,
        {QString(), QRect(0, 1200, 975, 1710), QRect(0, 1200, 975, 1710), false, false, 8.25, false},
        [](HostWindow &window, int index) -> std::unique_ptr<Element> { return std::make_unique<Dir>(window, index); },
        members,
    };
    return info;
}

} // namespace host
