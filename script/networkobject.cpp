// WScript.Network: who runs the script, and on which machine.
//
// UserName is the login name of the process's user; ComputerName the machine's
// host name up to its first dot (Windows gives its short name too, but in
// capitals, which a Linux name is not); UserDomain the machine's NIS domain when
// it has one, else the computer name, as Windows answers on a machine that is in
// no domain. Network drives and printer connections have no counterpart here:
// their lists are empty, and there are no members to map them.

#include "networkobject.h"
#include "errors.h"
#include "interpreter.h"
#include "wshcollection.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vbs {

namespace {

enum Member { UserName = 1, ComputerName, UserDomain, EnumNetworkDrives, EnumPrinterConnections };

std::u16string userName()
{
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return toU16(pw->pw_name);
    if (const char *name = std::getenv("USER"))
        return toU16(name);
    return u"";
}

std::u16string userDomain()
{
    char buf[256] = {};
    if (getdomainname(buf, sizeof buf - 1) == 0 && buf[0] && std::string(buf) != "(none)")
        return toU16(buf);
    return computerName();
}

class NetworkObject : public SimpleObject {
public:
    std::u16string typeName() const override { return u"IWshNetwork2"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (kind == CallKind::Let || kind == CallKind::Set)
            return vm.raise(err::IllegalAssignment);
        if (id >= UserName && id <= EnumPrinterConnections && !args.empty())
            return vm.raise(err::WrongArgCount);
        switch (id) {
        case UserName: result = Variant::string(userName()); return true;
        case ComputerName: result = Variant::string(computerName()); return true;
        case UserDomain: result = Variant::string(userDomain()); return true;
        case EnumNetworkDrives:
        case EnumPrinterConnections: result = Variant::object(newWshCollection({})); return true;
        default: return vm.raise(err::NoSuchMember);
        }
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"username", u"computername", u"userdomain",
                                                          u"enumnetworkdrives", u"enumprinterconnections"};
        return names;
    }
};

} // namespace

std::u16string computerName()
{
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0)
        return u"";
    std::string name = buf;
    return toU16(name.substr(0, name.find('.')));
}

Object *newNetworkObject()
{
    return new NetworkObject;
}

} // namespace vbs
