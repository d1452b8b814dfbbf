// File: a file list. It shows the files of its Path that match its Pattern
// (several patterns separated by ";", "*.*" meaning every file). A double-click
// runs the "FileS" statement of its index; FileName is the selected file.

#include "filesystemlist.h"
#include "itemlist.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace host {

namespace {

// The tests a Pattern makes: one wildcard per part, matched without regard to
// case. A part that does not translate into a regular
// expression (an open "[", one too large to compile) matches nothing. The list
// translates and checks each part once: handed to QDir, such a part made Qt
// print a warning with the whole pattern for every file of the folder, so that
// a huge pattern filled the disk with standard error.
std::vector<QRegularExpression> nameTests(const QString &pattern)
{
    QStringList parts = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        parts << QStringLiteral("*");
    std::vector<QRegularExpression> tests;
    for (const QString &part : parts) {
        const QString trimmed = part.trimmed();
        QRegularExpression test = QRegularExpression::fromWildcard(
            trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed, Qt::CaseInsensitive);
        if (test.isValid())
            tests.push_back(std::move(test));
    }
    return tests;
}

class File final : public ItemList {
public:
    File(HostWindow &window, int index) : ItemList(window, fileKind(), index, DoubleClick::Fires)
    {
        m_path = QDir::currentPath();
        refresh();
    }

    QString path() const { return m_path; }
    bool setPath(const QString &folder)
    {
        const QString clean = existingFolder(folder);
        if (clean.isEmpty())
            return false;
        m_path = clean;
        refresh();
        return true;
    }
    QString pattern() const { return m_pattern; }
    void setPattern(const QString &pattern)
    {
        m_pattern = pattern;
        m_nameTests = nameTests(pattern);
        refresh();
    }
    void refresh()
    {
        QStringList shown;
        for (const QString &name : QDir(m_path).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            const bool matches = std::any_of(m_nameTests.begin(), m_nameTests.end(),
                                             [&name](const QRegularExpression &test) { return test.match(name).hasMatch(); });
            if (matches)
                shown << name;
        }
        list()->clear();
        list()->addItems(shown);
    }
    QString fileName() const { return item(listIndex()); }
    // FileName: a name selects that file; a path or a pattern changes the list.
    bool setFileName(const QString &name)
    {
        const QFileInfo info(QDir(m_path), name);
        if (info.isDir())
            return setPath(info.absoluteFilePath());
        if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
            if (name.contains(QLatin1Char('/')) && !setPath(info.absolutePath()))
                return false;
            setPattern(info.fileName());
            return true;
        }
        if (name.contains(QLatin1Char('/')) && !setPath(info.absolutePath()))
            return false;
        const QList<QListWidgetItem *> found = list()->findItems(info.fileName(), Qt::MatchExactly);
        if (!found.isEmpty())
            list()->setCurrentItem(found.first());
        return true;
    }
    bool setItem(int, const QString &) override { return false; }

    void copySettingsFrom(const Element &model) override
    {
        Element::copySettingsFrom(model);
        const auto &other = static_cast<const File &>(model);
        m_path = other.m_path;
        setPattern(other.m_pattern);
    }

private:
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
    std::vector<QRegularExpression> m_nameTests = nameTests(m_pattern);
};

File &files(Element &e)
{
    return static_cast<File &>(e);
}

const MemberTable<Element> &members()
{
    using Row = Member<Element>;
    static const MemberTable<Element> table(itemListMembers(), {
        Row{u"path", [](Element &e, Call &c) {
            if (!c.assigning())
                return c.give(files(e).path());
            QString path;
            if (!c.assignedText(path))
                return false;
            return files(e).setPath(path) ? true : c.fail(vbs::err::PathNotFound);
        }},
        Row{u"pattern", [](Element &e, Call &c) {
            return textProperty(c, files(e).pattern(), [&e](const QString &v) { files(e).setPattern(v); });
        }},
        Row{u"filename", [](Element &e, Call &c) {
            if (!c.assigning())
                return c.give(files(e).fileName());
            QString name;
            if (!c.assignedText(name))
                return false;
            return files(e).setFileName(name) ? true : c.fail(vbs::err::PathNotFound);
        }},
        Row{u"refresh", [](Element &e, Call &) {
            files(e).refresh();
            return true;
        }},
    }, u"filename");
    return table;
}

} // namespace

const KindInfo &fileKind()
{
    static const KindInfo info{
        ElementKind::File, QStringLiteral("File"), BindingTable::File,
        {QString(), QRect(2880, 2400, 1935, 1350), QRect(2880, 2400, 1935, 1350), false, false, 11.25, false},
        [](HostWindow &window, int index) -> std::unique_ptr<Element> { return std::make_unique<File>(window, index); },
        members,
    };
    return info;
}

} // namespace host
