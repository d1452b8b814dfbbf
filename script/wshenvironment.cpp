// WScript.Shell's environment, ExpandEnvironmentStrings and SpecialFolders
// (wshenvironment.h).

#include "wshenvironment.h"
#include "casemap.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "networkobject.h"
#include "wshcollection.h"
#include "platform/codepage.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

// Answers scripts' questions about environment variables and well-known folders from the process's
// own environment, the password database and the XDG files. Nothing is cached here: each lookup
// reads the live environ table, so a variable set through the environment object shows up in later
// expansions and folder paths. Two levels of lookup exist: variableAnyCase sees just what is set,
// while windowsVariable adds substitutes for common Windows names and serves
// expandEnvironmentStrings. The folder table feeds both the lookup by name and the list handed to
// newWshCollection.
extern char **environ;

namespace vbs {

namespace {

std::u16string folded(std::u16string_view s)
{
    std::u16string out(s);
    for (char16_t &c : out)
        c = lowerCaseOf(c);
    return out;
}

// A variable of the process by its exact name.
bool variable(const char *name, std::u16string &value)
{
    const char *v = std::getenv(name);
    if (!v)
        return false;
    value = platform::decodeSystemText(v);
    return true;
}

// A variable by its name in any case, as Windows finds them; an exact match first.
bool variableAnyCase(std::u16string_view name, std::u16string &value)
{
    // Names differing in case alone can coexist in the process, so the exact one wins; otherwise
    // the first match in environ order is taken.
    std::string exact = platform::encodeSystemText(name);
    if (variable(exact.c_str(), value))
        return true;
    const std::u16string want = folded(name);
    for (char **e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        // The split is at the first "=", so "A=b=c" is the variable A with the value "b=c". An
        // entry without "=" is skipped.
        size_t eq = entry.find('=');
        if (eq != std::string_view::npos && folded(platform::decodeSystemText(entry.substr(0, eq))) == want) {
            value = platform::decodeSystemText(entry.substr(eq + 1));
            return true;
        }
    }
    return false;
}

std::u16string home()
{
    std::u16string value;
    // An empty HOME counts as unset and falls through to the password entry of the effective user.
    if (variable("HOME", value) && !value.empty())
        return value;
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_dir)
        return platform::decodeSystemText(pw->pw_dir);
    return u"/";
}

// An XDG base folder: its variable when it holds an absolute path, else the
// home folder followed by the default.
std::u16string xdgBase(const char *name, std::u16string_view fallback)
{
    std::u16string value;
    // A relative path is ignored: XDG_CONFIG_HOME=conf still gives .config under the home folder.
    if (variable(name, value) && !value.empty() && value[0] == u'/')
        return value;
    return home() + u"/" + std::u16string(fallback);
}

// A user folder of xdg-user-dirs ("DESKTOP", "DOCUMENTS"...), from
// user-dirs.dirs where it is set, else the home folder followed by `fallback`.
std::u16string xdgUserDir(std::string_view key, std::u16string_view fallback)
{
    std::ifstream file(platform::encodeSystemText(xdgBase("XDG_CONFIG_HOME", u".config")) + "/user-dirs.dirs");
    // The prefix includes the opening quote. For DESKTOP, the line XDG_DESKTOP_DIR="$HOME/Desk"
    // leaves $HOME/Desk, which becomes /home/u/Desk when home() is /home/u. If the file can't be
    // opened, the loop never runs and the fallback is used.
    const std::string prefix = "XDG_" + std::string(key) + "_DIR=\"";
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The prefix test must come first: an empty line fails it, so back() is not called on an
        // empty string.
        if (line.compare(0, prefix.size(), prefix) != 0 || line.back() != '"')
            continue;
        std::u16string path = platform::decodeSystemText(line.substr(prefix.size(), line.size() - prefix.size() - 1));
        if (path.compare(0, 5, u"$HOME") == 0)
            path = home() + path.substr(5);
        // A path that is still not absolute is passed over, and the search goes on to later lines.
        if (!path.empty() && path[0] == u'/')
            return path;
    }
    return home() + u"/" + std::u16string(fallback);
}

struct FolderName {
    std::u16string_view name; // case-folded
    std::u16string (*path)();
};

// The order here is the index order scripts see in SpecialFolders. Names must be lower case, since
// specialFolder folds just the requested name. Paths are functions so that each lookup follows the
// current environment.
const FolderName folderNames[] = {
    {u"desktop", [] { return xdgUserDir("DESKTOP", u"Desktop"); }},
    {u"mydocuments", [] { return xdgUserDir("DOCUMENTS", u"Documents"); }},
    {u"templates", [] { return xdgUserDir("TEMPLATES", u"Templates"); }},
    {u"appdata", [] { return xdgBase("XDG_CONFIG_HOME", u".config"); }},
    {u"startup", [] { return xdgBase("XDG_CONFIG_HOME", u".config") + u"/autostart"; }},
    {u"programs", [] { return xdgBase("XDG_DATA_HOME", u".local/share") + u"/applications"; }},
    {u"startmenu", [] { return xdgBase("XDG_DATA_HOME", u".local/share") + u"/applications"; }},
    {u"fonts", [] { return xdgBase("XDG_DATA_HOME", u".local/share") + u"/fonts"; }},
    {u"allusersprograms", [] { return std::u16string(u"/usr/share/applications"); }},
    {u"allusersstartmenu", [] { return std::u16string(u"/usr/share/applications"); }},
    {u"allusersstartup", [] { return std::u16string(u"/etc/xdg/autostart"); }},
};

} // namespace

bool windowsVariable(std::u16string_view name, std::u16string &value)
{
    // A variable really set, in any case, takes precedence over the substitutes below.
    if (variableAnyCase(name, value))
        return true;
    // Among the substitutes, "username" can still fail, when neither USER nor LOGNAME is set. An
    // empty TMPDIR gives /tmp.
    const std::u16string n = folded(name);
    if (n == u"userprofile" || n == u"homepath")
        value = home();
    else if (n == u"temp" || n == u"tmp")
        value = variable("TMPDIR", value) && !value.empty() ? value : u"/tmp";
    else if (n == u"appdata")
        value = xdgBase("XDG_CONFIG_HOME", u".config");
    else if (n == u"localappdata")
        value = xdgBase("XDG_DATA_HOME", u".local/share");
    else if (n == u"username")
        return variable("USER", value) || variable("LOGNAME", value);
    else if (n == u"computername")
        value = computerName();
    else if (n == u"comspec")
        value = u"/bin/sh";
    else
        return false;
    return true;
}

std::u16string expandEnvironmentStrings(std::u16string_view text)
{
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        // In "50% of %HOME%" the first pair encloses " of ", which is no variable, so "50% of " is
        // copied and the scan resumes at the second "%", where HOME is then found. Inserted values
        // are not scanned again, and "%%" stays as it is.
        size_t open = text.find(u'%', i);
        size_t close = open == std::u16string_view::npos ? open : text.find(u'%', open + 1);
        if (close == std::u16string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        std::u16string value;
        std::u16string_view name = text.substr(open + 1, close - open - 1);
        if (!name.empty() && windowsVariable(name, value)) {
            out += value;
            i = close + 1;
        } else {
            // "%" and what follows stay; the closing "%" may open the next name.
            out += u'%';
            out.append(name);
            // Resuming on the closing "%" still advances, because close lies beyond open.
            i = close;
        }
    }
    return out;
}

std::u16string specialFolder(std::u16string_view name)
{
    const std::u16string n = folded(name);
    for (const FolderName &f : folderNames) {
        if (f.name == n)
            return f.path();
    }
    // An unknown name gives an empty string, not an error.
    return {};
}

namespace {

// Numbering starts at 1 to match the positions in memberNames, as memberId returns them.
enum EnvMember { EnvItem = 1, EnvCount, EnvLength, EnvRemove };

class WshEnvironment : public SimpleObject {
public:
    std::u16string typeName() const override { return u"IWshEnvironment"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (id == DefaultMember)
            id = EnvItem;
        const bool assigning = kind == CallKind::Let || kind == CallKind::Set;
        std::u16string name, value;
        switch (id) {
        case EnvItem: {
            // An assignment carries the new value as the last argument, after the name.
            if (args.size() != (assigning ? 2u : 1u))
                return vm.raise(err::WrongArgCount);
            if (!toText(vm, args[0], name))
                return false;
            // Substitutes from windowsVariable are not used here: with no such variable set,
            // Item("COMSPEC") is "" although "%COMSPEC%" expands to /bin/sh.
            if (!assigning) {
                // A variable that is not set reads as "", as on Windows.
                variableAnyCase(name, value);
                result = Variant::string(value);
                return true;
            }
            if (!toText(vm, args[1], value))
                return false;
            // An "=" would end the name early in the NAME=value form that environ stores.
            if (name.empty() || name.find(u'=') != std::u16string::npos)
                return vm.raise(err::InvalidCall);
            // This changes the whole process, replacing an existing value. setenv copies both
            // strings, so the temporaries may go right after the call.
            return ::setenv(platform::encodeSystemText(name).c_str(), platform::encodeSystemText(value).c_str(), 1) == 0
                   || vm.raise(err::InvalidCall);
        }
        case EnvCount:
        case EnvLength: {
            if (assigning)
                return vm.raise(err::IllegalAssignment);
            int32_t n = 0;
            for (char **e = environ; e && *e; ++e)
                ++n;
            result = Variant::longValue(n);
            return true;
        }
        // Removing a name that is not set succeeds too.
        case EnvRemove:
            if (args.size() != 1)
                return vm.raise(err::WrongArgCount);
            if (!toText(vm, args[0], name))
                return false;
            ::unsetenv(platform::encodeSystemText(name).c_str());
            return true;
        default:
            return vm.raise(err::NoSuchMember);
        }
    }
    bool enumerate(Interpreter &, std::vector<Variant> &items) override
    {
        // Items are whole "NAME=value" strings, whereas Item answers the value alone.
        for (char **e = environ; e && *e; ++e)
            items.push_back(Variant::string(platform::decodeSystemText(*e)));
        return true;
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"item", u"count", u"length", u"remove"};
        return names;
    }
};

} // namespace

Object *newSpecialFolders()
{
    // The indexed paths are computed once, here, while a lookup by name calls specialFolder
    // afresh; after a change to HOME the two can differ.
    std::vector<Variant> paths;
    for (const FolderName &f : folderNames)
        paths.push_back(Variant::string(f.path()));
    return newWshCollection(std::move(paths), specialFolder);
}

Object *newWshEnvironment()
{
    // The object holds no state of its own, so all instances show the same process environment.
    return new WshEnvironment;
}

} // namespace vbs
