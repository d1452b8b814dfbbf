// Drive: a drive list. On this system a "drive" is a file-system root a user can
// reach: the root folder, the user's home folder and every mounted volume that is
// ready and readable (pseudo file systems left out). Choosing one, or a script
// setting Drive, runs the "DriveS" statement of its index.

#include "host/element.h"
#include "host/members.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace host {

namespace {

QStringList reachableRoots()
{
    QStringList roots{QDir::rootPath(), QDir::homePath()};
    static const QStringList pseudo{"proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup", "cgroup2", "overlay",
                                    "squashfs", "securityfs", "pstore", "bpf", "debugfs", "tracefs", "mqueue",
                                    "hugetlbfs", "configfs", "fusectl", "autofs", "nsfs", "binfmt_misc", "efivarfs"};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString path = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || pseudo.contains(QString::fromUtf8(volume.fileSystemType()))
            || path.startsWith(QLatin1String("/proc")) || path.startsWith(QLatin1String("/sys"))
            || path.startsWith(QLatin1String("/dev")) || path.startsWith(QLatin1String("/run"))
            || !QFileInfo(path).isReadable() || roots.contains(path))
            continue;
        roots << path;
    }
    return roots;
}

class Drive final : public Element {
public:
    Drive(HostWindow &window, int index) : Element(window, driveKind(), index, new QComboBox)
    {
        initColors(0x80000005u, 0x80000008u);
        combo()->addItems(reachableRoots());
        combo()->setCurrentIndex(0);
        QObject::connect(combo(), &QComboBox::currentIndexChanged, this, [this] { fire(); });
    }
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
    QString drive() const { return combo()->currentText(); }
    // A root of the list, or a folder on one: the longest root that holds it.
    bool setDrive(const QString &name)
    {
        const QString wanted = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
        int best = -1;
        for (int i = 0; i < combo()->count(); ++i) {
            const QString root = combo()->itemText(i);
            const bool holds = wanted == root || wanted.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + '/');
            if (holds && (best < 0 || root.size() > combo()->itemText(best).size()))
                best = i;
        }
        if (best < 0)
            return false;
        combo()->setCurrentIndex(best);
        return true;
    }
    void copySettingsFrom(const Element &model) override
    {
        Element::copySettingsFrom(model);
        QSignalBlocker quiet(combo());
        combo()->setCurrentIndex(static_cast<const Drive &>(model).combo()->currentIndex());
    }
};

Drive &drive(Element &e)
{
    return static_cast<Drive &>(e);
}

const MemberTable<Element> &members()
{
    using Row = Member<Element>;
    static const MemberTable<Element> table(commonMembers(), {
        Row{u"drive", [](Element &e, Call &c) {
            if (!c.assigning())
                return c.give(drive(e).drive());
            QString name;
            if (!c.assignedText(name))
                return false;
            return drive(e).setDrive(name) ? true : c.fail(vbs::err::DeviceUnavailable);
        }},
        Row{u"list", [](Element &e, Call &c) {
            int32_t i = 0;
            if (!c.expect(1) || !c.longValue(0, i))
                return false;
            return c.assigning() ? c.readOnly() : c.give(drive(e).combo()->itemText(i));
        }},
        Row{u"listcount", [](Element &e, Call &c) {
            return c.assigning() ? c.readOnly() : c.giveLong(drive(e).combo()->count());
        }},
        Row{u"listindex", [](Element &e, Call &c) {
            if (!c.assigning())
                return c.giveLong(drive(e).combo()->currentIndex());
            int32_t i = 0;
            if (!c.assignedInteger(i))
                return false;
            if (i < 0 || i >= drive(e).combo()->count())
                return invalidValue(c);
            drive(e).combo()->setCurrentIndex(i);
            return true;
        }},
        Row{u"refresh", [](Element &, Call &) { return true; }},
    }, u"drive");
    return table;
}

} // namespace

const KindInfo &driveKind()
{
    static const KindInfo info{
        ElementKind::Drive, QStringLiteral("Drive"), BindingTable::Drive,
        {QString(), QRect(1440, 2040, 2415, 360), QRect(1440, 2040, 2415, 360), false, false, 8.25, false},
        [](HostWindow &window, int index) -> std::unique_ptr<Element> { return std::make_unique<Drive>(window, index); },
        members,
    };
    return info;
}

} // namespace host
