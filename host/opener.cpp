/*
 * Splits opening a name in two: decideOpen turns the name into an OpenAction without launching
 * anything, and the one shared DesktopOpener carries that action out.
 */
#include "opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace host {

OpenAction decideOpen(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QFileInfo file(name);
    if (file.exists()) {
        const QString path = file.absoluteFilePath();
        // Directories usually carry the execute permission as well, so isFile keeps a folder from
        // being started as a program.
        if (file.isFile() && file.isExecutable())
            return {OpenWay::StartProgram, path};
        return {OpenWay::OpenFile, path};
    }
    const QUrl address(name);
    // A one-letter scheme is a drive: C:/x.txt, when no such file exists, ends as Nothing instead
    // of an address.
    if (address.isValid() && address.scheme().size() > 1 && !address.isLocalFile())
        return {OpenWay::OpenAddress, name};
    return {};
}

namespace {

class DesktopOpener final : public Opener {
public:
    void open(const OpenAction &action) override
    {
        switch (action.way) {
        case OpenWay::Nothing:
            return;
        case OpenWay::StartProgram:
            QProcess::startDetached(action.target, QStringList());
            return;
        case OpenWay::OpenFile:
            QDesktopServices::openUrl(QUrl::fromLocalFile(action.target));
            return;
        case OpenWay::OpenAddress:
            QDesktopServices::openUrl(QUrl(action.target));
            return;
        }
    }
};

} // namespace

Opener &desktopOpener()
{
    static DesktopOpener opener;
    return opener;
}

} // namespace host
