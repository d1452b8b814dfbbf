// CreateObject: the objects scripts can create by name.

#include "objects.h"
#include "adodbstream.h"
#include "dictionary.h"
#include "errors.h"
#include "interpreter.h"
#include "netarraylist.h"
#include "netkeyedlists.h"
#include "netrandom.h"
#include "netstackqueue.h"
#include "netstringbuilder.h"
#include "networkobject.h"
#include "wshshell.h"
#include "xmldocument.h"

namespace vbs {

// Declared outside the unnamed namespace below: inside it the name would have internal linkage,
// and the call would not link to a definition in vbs.
bool createRegExp(Interpreter &vm, Variant &out);
bool createFileSystemObject(Interpreter &vm, Variant &out);

namespace {

// A constructor has no address to put in the table, so a plain function wraps it.
Object *newDictionary() { return new Dictionary; }
Object *newArrayList() { return new NetArrayList; }

// The objects made without asking the interpreter anything, by case-folded name.
struct Maker {
    // Must be written already folded, since the lookup compares exactly: an entry spelled
    // "System.Random" would never match.
    std::u16string_view progId;
    // The new object starts with a reference count of zero; the caller wraps it in a Variant at
    // once.
    Object *(*make)();
};

constexpr Maker makers[] = {
    {u"scripting.dictionary", newDictionary},
    {u"system.collections.arraylist", newArrayList},
    {u"system.collections.stack", newNetStack},
    {u"system.collections.queue", newNetQueue},
    {u"system.collections.sortedlist", newNetSortedList},
    {u"system.collections.hashtable", newNetHashtable},
    {u"system.random", newNetRandom},
    {u"system.text.stringbuilder", newNetStringBuilder},
    {u"wscript.network", newNetworkObject},
    {u"adodb.stream", newAdodbStream},
    {u"msxml2.domdocument", newXmlDocument},
    {u"msxml2.domdocument.3.0", newXmlDocument},
    {u"msxml2.domdocument.6.0", newXmlDocument},
    {u"msxml2.freethreadeddomdocument", newXmlDocument},
    {u"msxml2.freethreadeddomdocument.6.0", newXmlDocument},
    {u"microsoft.xmldom", newXmlDocument},
};

} // namespace

// An unknown name leaves `out` untouched.
bool createBuiltinObject(Interpreter &vm, std::u16string_view name, Variant &out)
{
    const std::u16string progId = foldName(name);
    for (const Maker &m : makers) {
        if (progId == m.progId) {
            out = Variant::object(m.make());
            return true;
        }
    }
    if (progId == u"vbscript.regexp")
        return createRegExp(vm, out);
    // Not in fuzzing builds: a script made up at random must not reach the
    // machine's files or start its programs.
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    if (progId == u"scripting.filesystemobject")
        return createFileSystemObject(vm, out);
    // Needs no interpreter either, but a table entry would make it available in fuzzing builds
    // too.
    if (progId == u"wscript.shell") {
        out = Variant::object(newWshShell());
        return true;
    }
#endif
    // Quotes `name`, not `progId`, to keep the script's own spelling: "Foo.Bar" gives a
    // description ending in ": 'Foo.Bar'". In fuzzing builds the two names guarded above end here
    // as well.
    return vm.raise(err::CantCreateObject,
                    errorDescription(err::CantCreateObject) + u": '" + std::u16string(name) + u"'");
}

} // namespace vbs
