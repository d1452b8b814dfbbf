// The per-user store behind RegRead, RegWrite and RegDelete (wshregistry.h).
//
// The file holds one value a line: its full name (root in its long form), a
// tab, its type, a tab and its data, with backslash, tab and line breaks in the
// data escaped. It is read at each call, so that two scripts see each other's
// writes.

#include "wshregistry.h"
#include "casemap.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "wshenvironment.h"
#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/regularfile.h"

#include <sys/stat.h>

#include <map>

namespace vbs {

namespace {

constexpr int FileNotFound = int32_t(0x80070002u);

struct Root {
    std::u16string_view shortName;
    std::u16string_view longName;
};

constexpr Root roots[] = {
    {u"hkcu", u"HKEY_CURRENT_USER"}, {u"hklm", u"HKEY_LOCAL_MACHINE"}, {u"hkcr", u"HKEY_CLASSES_ROOT"},
    {u"hku", u"HKEY_USERS"},         {u"hkcc", u"HKEY_CURRENT_CONFIG"},
};

struct Value {
    std::u16string name; // as written, root in its long form
    std::u16string type;
    std::u16string data;
};

// Values by their folded full names.
using Store = std::map<std::u16string, Value>;

std::u16string folded(std::u16string_view s)
{
    std::u16string out(s);
    for (char16_t &c : out)
        c = lowerCaseOf(c);
    return out;
}

// The name with its root in the long form; false for a root that is none.
bool canonical(std::u16string_view name, std::u16string &out)
{
    size_t cut = name.find(u'\\');
    if (cut == std::u16string_view::npos)
        return false;
    std::u16string root = folded(name.substr(0, cut));
    for (const Root &r : roots) {
        if (root == r.shortName || root == folded(r.longName)) {
            out = std::u16string(r.longName) + std::u16string(name.substr(cut));
            return true;
        }
    }
    return false;
}

std::string storePath()
{
    std::u16string base;
    windowsVariable(u"APPDATA", base); // the XDG configuration folder
    return platform::encodeSystemText(base) + "/qor/registry";
}

std::u16string escaped(std::u16string_view s)
{
    std::u16string out;
    for (char16_t c : s) {
        switch (c) {
        case u'\\': out += u"\\\\"; break;
        case u'\t': out += u"\\t"; break;
        case u'\n': out += u"\\n"; break;
        case u'\r': out += u"\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::u16string unescaped(std::u16string_view s)
{
    std::u16string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size()) {
            char16_t c = s[++i];
            out += c == u't' ? u'\t' : c == u'n' ? u'\n' : c == u'r' ? u'\r' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

Store load()
{
    Store store;
    std::string bytes;
    if (!platform::readFileBytes(storePath(), bytes))
        return store;
    std::u16string text = toU16(bytes);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(u'\n', at);
        std::u16string_view line = std::u16string_view(text).substr(at, end == std::u16string::npos ? end : end - at);
        at = end == std::u16string::npos ? text.size() : end + 1;
        size_t t1 = line.find(u'\t'), t2 = t1 == std::u16string_view::npos ? t1 : line.find(u'\t', t1 + 1);
        if (t2 == std::u16string_view::npos)
            continue;
        Value v{unescaped(line.substr(0, t1)), std::u16string(line.substr(t1 + 1, t2 - t1 - 1)),
                unescaped(line.substr(t2 + 1))};
        store[folded(v.name)] = v;
    }
    return store;
}

bool save(const Store &store)
{
    std::u16string text;
    for (const auto &[key, v] : store)
        text += escaped(v.name) + u"\t" + v.type + u"\t" + escaped(v.data) + u"\n";
    std::string path = storePath();
    ::mkdir(path.substr(0, path.rfind('/', path.rfind('/') - 1)).c_str(), 0700);
    ::mkdir(path.substr(0, path.rfind('/')).c_str(), 0700);
    return bool(platform::writeFileAtomically(path, toUtf8(text)));
}

// Windows' messages: `what` "name"`rest`.
bool fail(Interpreter &vm, const char16_t *what, std::u16string_view name, const char16_t *rest = u".")
{
    return vm.raise(FileNotFound, std::u16string(what) + u" \"" + std::u16string(name) + u"\"" + rest);
}

// Whether any value lies under the key `key` (folded, ending in "\").
bool hasValuesUnder(const Store &store, const std::u16string &key)
{
    auto it = store.lower_bound(key);
    return it != store.end() && it->first.compare(0, key.size(), key) == 0;
}

} // namespace

bool registryRead(Interpreter &vm, std::u16string_view name, Variant &result)
{
    std::u16string full;
    if (!canonical(name, full))
        return fail(vm, u"Invalid root in registry key", name);
    const Store store = load();
    auto it = store.find(folded(full));
    if (it == store.end()) {
        // A key that holds values but no default value of its own reads as "".
        if (!full.empty() && full.back() == u'\\' && hasValuesUnder(store, folded(full))) {
            result = Variant::string(u"");
            return true;
        }
        return fail(vm, u"Unable to open registry key", name, u" for reading.");
    }
    const Value &v = it->second;
    if (v.type == u"REG_DWORD") {
        result = Variant::longValue(int32_t(std::stoll(toUtf8(v.data))));
    } else if (v.type == u"REG_BINARY") {
        std::vector<Variant> bytes;
        for (char16_t c : v.data)
            bytes.push_back(Variant::byte(uint8_t(c)));
        result = Variant::list(std::move(bytes));
    } else {
        result = Variant::string(v.data);
    }
    return true;
}

bool registryWrite(Interpreter &vm, std::u16string_view name, const Variant &value, std::u16string_view typeName)
{
    std::u16string full;
    if (!canonical(name, full))
        return fail(vm, u"Invalid root in registry key", name);
    std::u16string type = folded(typeName);
    for (char16_t &c : type)
        c = upperCaseOf(c);
    Value v{full, type, {}};
    if (type == u"REG_SZ" || type == u"REG_EXPAND_SZ") {
        if (!toText(vm, value, v.data))
            return false;
    } else if (type == u"REG_DWORD" || type == u"REG_BINARY") {
        int32_t n;
        if (!toLong(vm, value, n))
            return false;
        if (type == u"REG_DWORD") {
            v.data = toU16(std::to_string(n));
        } else {
            for (int k = 0; k < 4; ++k)
                v.data += char16_t(uint32_t(n) >> (8 * k) & 0xff);
        }
    } else {
        return vm.raise(err::InvalidCall);
    }
    Store store = load();
    store[folded(full)] = v;
    return save(store) || fail(vm, u"Unable to save registry key", name);
}

bool registryDelete(Interpreter &vm, std::u16string_view name)
{
    std::u16string full;
    if (!canonical(name, full))
        return fail(vm, u"Invalid root in registry key", name);
    Store store = load();
    const std::u16string key = folded(full);
    if (!key.empty() && key.back() == u'\\') {
        // A key goes with its values, but not while it has keys of its own.
        bool found = false;
        for (auto it = store.lower_bound(key); it != store.end() && it->first.compare(0, key.size(), key) == 0;) {
            if (it->first.find(u'\\', key.size()) != std::u16string::npos)
                return fail(vm, u"Unable to remove registry key", name);
            ++it;
        }
        for (auto it = store.lower_bound(key); it != store.end() && it->first.compare(0, key.size(), key) == 0;) {
            it = store.erase(it);
            found = true;
        }
        if (!found)
            return fail(vm, u"Unable to remove registry key", name);
    } else if (store.erase(key) == 0) {
        return fail(vm, u"Unable to remove registry key", name);
    }
    return save(store) || fail(vm, u"Unable to save registry key", name);
}

} // namespace vbs
