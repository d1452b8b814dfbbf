// Scripting.FileSystemObject and its File, Folder, Files, SubFolders and
// TextStream objects: the object layer over the file library (script/files),
// which does the work and answers VBScript's error numbers.

#include "builtins.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "textstreamobject.h"
#include "script/files/fileinfo.h"
#include "script/files/fileops.h"
#include "script/files/pathnames.h"
#include "script/files/textstream.h"

namespace vbs {

namespace {


bool check(Interpreter &vm, int error)
{
    return error == 0 || vm.raise(error);
}

bool textArg(Interpreter &vm, std::span<Variant> args, size_t i, std::u16string &out)
{
    if (i >= args.size() || args[i].deref().isMissing())
        return vm.raise(err::WrongArgCount);
    return toText(vm, args[i], out);
}

// A path argument, with Windows-style separators made ours (pathnames.h).
bool pathArg(Interpreter &vm, std::span<Variant> args, size_t i, std::u16string &out)
{
    if (!textArg(vm, args, i, out))
        return false;
    out = portablePath(out);
    return true;
}

bool boolArg(Interpreter &vm, std::span<Variant> args, size_t i, bool fallback, bool &out)
{
    out = fallback;
    if (!hasArg(args, i))
        return true;
    return toBool(vm, args[i], out);
}

bool longArg(Interpreter &vm, std::span<Variant> args, size_t i, int32_t fallback, int32_t &out)
{
    out = fallback;
    if (!hasArg(args, i))
        return true;
    return toLong(vm, args[i], out);
}

TextFormat formatOf(int32_t tristate)
{
    return tristate == -1 ? TextFormat::Unicode : tristate == -2 ? TextFormat::Detect : TextFormat::SystemCodePage;
}

bool readOnlyMember(Interpreter &vm, CallKind kind)
{
    return !(kind == CallKind::Let || kind == CallKind::Set) || vm.raise(err::IllegalAssignment);
}

Variant sizeValue(uint64_t size)
{
    return size <= 2147483647u ? Variant::longValue(int32_t(size)) : Variant::dbl(double(size));
}

// ---- TextStream ----

class TextStreamObject : public SimpleObject {
public:
    explicit TextStreamObject(std::unique_ptr<TextStream> stream) : m_stream(std::move(stream)) {}
    std::u16string typeName() const override { return u"TextStream"; }

    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (!readOnlyMember(vm, kind))
            return false;
        if (!m_stream)
            return vm.raise(err::InvalidCall);
        std::u16string text;
        switch (id) {
        case 1: result = Variant::fromInt64(m_stream->line()); return true;
        case 2: result = Variant::fromInt64(m_stream->column()); return true;
        case 3: case 4: {
            bool atEnd = false;
            if (!check(vm, id == 3 ? m_stream->atEndOfStream(atEnd) : m_stream->atEndOfLine(atEnd)))
                return false;
            result = Variant::boolean(atEnd);
            return true;
        }
        case 5: { // Read(n)
            int32_t n;
            if (args.size() != 1)
                return vm.raise(err::WrongArgCount);
            if (!toLong(vm, args[0], n) || !check(vm, m_stream->read(n, text)))
                return false;
            result = Variant::string(text);
            return true;
        }
        case 6: case 7: // ReadLine, ReadAll
            if (!check(vm, id == 6 ? m_stream->readLine(text) : m_stream->readAll(text)))
                return false;
            result = Variant::string(text);
            return true;
        case 8: { // Skip(n)
            int32_t n;
            if (args.size() != 1)
                return vm.raise(err::WrongArgCount);
            return toLong(vm, args[0], n) && check(vm, m_stream->skip(n));
        }
        case 9: return check(vm, m_stream->skipLine());
        case 10: case 11: // Write, WriteLine
            if (!args.empty() && !args[0].deref().isMissing() && !toText(vm, args[0], text))
                return false;
            if (id == 10 && args.empty())
                return vm.raise(err::WrongArgCount);
            return check(vm, id == 10 ? m_stream->write(text) : m_stream->writeLine(text));
        case 12: { // WriteBlankLines(n)
            int32_t n;
            if (args.size() != 1)
                return vm.raise(err::WrongArgCount);
            return toLong(vm, args[0], n) && check(vm, m_stream->writeBlankLines(n));
        }
        case 13: return check(vm, m_stream->close());
        default: return vm.raise(err::NoSuchMember);
        }
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {
            u"line", u"column", u"atendofstream", u"atendofline", u"read", u"readline", u"readall", u"skip",
            u"skipline", u"write", u"writeline", u"writeblanklines", u"close"};
        return names;
    }

private:
    std::unique_ptr<TextStream> m_stream;
};

} // namespace

Variant textStreamObject(std::unique_ptr<TextStream> stream)
{
    return Variant::object(new TextStreamObject(std::move(stream)));
}

namespace {

bool openStream(Interpreter &vm, std::u16string_view path, IoMode mode, bool create, TextFormat format, Variant &out)
{
    std::unique_ptr<TextStream> stream;
    if (!check(vm, TextStream::open(path, mode, create, format, stream)))
        return false;
    out = Variant::object(new TextStreamObject(std::move(stream)));
    return true;
}

bool createStream(Interpreter &vm, std::u16string_view path, bool overwrite, TextFormat format, Variant &out)
{
    std::unique_ptr<TextStream> stream;
    if (!check(vm, TextStream::create(path, overwrite, format, stream)))
        return false;
    out = Variant::object(new TextStreamObject(std::move(stream)));
    return true;
}

// ---- File, Folder and their collections ----

class ItemObject;
Variant makeItem(const FileInfo &info);

class ItemCollection : public SimpleObject {
public:
    explicit ItemCollection(std::vector<Variant> items) : m_items(std::move(items)) {}
    std::u16string typeName() const override { return u"Files"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override;
    bool enumerate(Interpreter &, std::vector<Variant> &items) override
    {
        items = m_items;
        return true;
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"count", u"item"};
        return names;
    }

private:
    std::vector<Variant> m_items;
};

class ItemObject : public SimpleObject {
public:
    explicit ItemObject(FileInfo info) : m_info(std::move(info)) {}
    std::u16string typeName() const override { return m_info.isFolder ? u"Folder" : u"File"; }
    const std::u16string &path() const { return m_info.path; }
    const std::u16string &name() const { return m_info.name; }

    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        bool assigning = kind == CallKind::Let || kind == CallKind::Set;
        if (assigning && id != 2 && id != 8)
            return vm.raise(err::IllegalAssignment);
        if (!refresh(vm))
            return false;
        switch (id) {
        case DefaultMember: case 1: result = Variant::string(m_info.path); return true;
        case 2: { // Name (assigning renames)
            if (!assigning) {
                result = Variant::string(m_info.name);
                return true;
            }
            std::u16string fresh;
            if (!toText(vm, args.back(), fresh))
                return false;
            fresh = portablePath(fresh); // a backslash in the new name is a separator, and refused
            if (!check(vm, renameItem(m_info.path, fresh)))
                return false;
            m_info.path = buildPath(parentFolderName(m_info.path), fresh);
            m_info.name = fresh;
            return true;
        }
        case 3: { // Size
            uint64_t size = m_info.size;
            if (m_info.isFolder && !check(vm, folderSize(m_info.path, size)))
                return false;
            result = sizeValue(size);
            return true;
        }
        case 4: result = Variant::date(m_info.dateCreated); return true;
        case 5: result = Variant::date(m_info.dateLastModified); return true;
        case 6: result = Variant::date(m_info.dateLastAccessed); return true;
        case 7: result = Variant::string(m_info.type); return true;
        case 8: { // Attributes
            if (!assigning) {
                result = Variant::integer(int16_t(m_info.attributes));
                return true;
            }
            int32_t a;
            return toLong(vm, args.back(), a) && check(vm, setAttributes(m_info.path, a));
        }
        case 9: { // ParentFolder
            FileInfo parent;
            std::u16string p = parentFolderName(m_info.path);
            if (p.empty()) {
                result = Variant::nothing();
                return true;
            }
            if (!check(vm, folderInfo(p, parent)))
                return false;
            result = makeItem(parent);
            return true;
        }
        case 10: case 11: { // Copy dest[, overwrite], Move dest
            std::u16string dest;
            bool overwrite;
            if (!pathArg(vm, args, 0, dest) || !boolArg(vm, args, 1, true, overwrite))
                return false;
            if (id == 10)
                return check(vm, m_info.isFolder ? copyFolder(m_info.path, dest, overwrite) : copyFile(m_info.path, dest, overwrite));
            if (!check(vm, m_info.isFolder ? moveFolder(m_info.path, dest) : moveFile(m_info.path, dest)))
                return false;
            m_info.path = absolutePathName(dest);
            m_info.name = fileName(m_info.path);
            return true;
        }
        case 12: { // Delete [force]
            bool force;
            if (!boolArg(vm, args, 0, false, force))
                return false;
            return check(vm, m_info.isFolder ? deleteFolder(m_info.path, force) : deleteFile(m_info.path, force));
        }
        case 13: { // OpenAsTextStream([iomode[, format]])
            int32_t mode, format;
            if (m_info.isFolder)
                return vm.raise(err::NoSuchMember);
            if (!longArg(vm, args, 0, 1, mode) || !longArg(vm, args, 1, 0, format))
                return false;
            if (mode != 1 && mode != 2 && mode != 8)
                return vm.raise(err::InvalidCall);
            return openStream(vm, m_info.path, IoMode(mode), false, formatOf(format), result);
        }
        case 14: case 15: { // Files, SubFolders
            if (!m_info.isFolder)
                return vm.raise(err::NoSuchMember);
            std::vector<std::u16string> files, folders;
            if (!check(vm, listFolder(m_info.path, files, folders)))
                return false;
            std::vector<Variant> items;
            for (const auto &name : id == 14 ? files : folders) {
                FileInfo info;
                std::u16string full = buildPath(m_info.path, name);
                if ((id == 14 ? fileInfo(full, info) : folderInfo(full, info)) == 0)
                    items.push_back(makeItem(info));
            }
            result = Variant::object(new ItemCollection(std::move(items)));
            return true;
        }
        case 16: // IsRootFolder
            result = Variant::boolean(m_info.isFolder && parentFolderName(m_info.path).empty());
            return true;
        case 17: { // CreateTextFile(name[, overwrite[, unicode]])
            std::u16string name;
            bool overwrite, unicode;
            if (!m_info.isFolder)
                return vm.raise(err::NoSuchMember);
            if (!pathArg(vm, args, 0, name) || !boolArg(vm, args, 1, true, overwrite) || !boolArg(vm, args, 2, false, unicode))
                return false;
            return createStream(vm, buildPath(m_info.path, name), overwrite,
                                unicode ? TextFormat::Unicode : TextFormat::SystemCodePage, result);
        }
        case 18: result = Variant::string(m_info.name); return true; // ShortName
        case 19: result = Variant::string(m_info.path); return true; // ShortPath
        case 20: result = Variant::string(driveName(m_info.path)); return true; // Drive
        default: return vm.raise(err::NoSuchMember);
        }
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {
            u"path", u"name", u"size", u"datecreated", u"datelastmodified", u"datelastaccessed", u"type",
            u"attributes", u"parentfolder", u"copy", u"move", u"delete", u"openastextstream", u"files",
            u"subfolders", u"isrootfolder", u"createtextfile", u"shortname", u"shortpath", u"drive"};
        return names;
    }

private:
    // The item's facts as they are now (another part of the script may have changed them).
    bool refresh(Interpreter &vm)
    {
        FileInfo now;
        int error = m_info.isFolder ? folderInfo(m_info.path, now) : fileInfo(m_info.path, now);
        if (error != 0)
            return vm.raise(error);
        m_info = std::move(now);
        return true;
    }

    FileInfo m_info;
};

Variant makeItem(const FileInfo &info)
{
    return Variant::object(new ItemObject(info));
}

bool ItemCollection::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    if (!readOnlyMember(vm, kind))
        return false;
    if (id == 1) {
        result = Variant::longValue(int32_t(m_items.size()));
        return true;
    }
    if (id == DefaultMember || id == 2) {
        std::u16string name;
        if (!textArg(vm, args, 0, name))
            return false;
        for (const Variant &v : m_items) {
            auto *item = static_cast<ItemObject *>(v.obj());
            if (item->name() == name) {
                result = v;
                return true;
            }
        }
        return vm.raise(err::FileNotFound);
    }
    return vm.raise(err::NoSuchMember);
}

// ---- FileSystemObject ----

class FileSystemObject : public SimpleObject {
public:
    std::u16string typeName() const override { return u"FileSystemObject"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override;

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {
            u"buildpath", u"copyfile", u"copyfolder", u"createfolder", u"createtextfile", u"deletefile",
            u"deletefolder", u"driveexists", u"fileexists", u"folderexists", u"getabsolutepathname",
            u"getbasename", u"getdrivename", u"getextensionname", u"getfile", u"getfilename", u"getfolder",
            u"getparentfoldername", u"getspecialfolder", u"gettempname", u"movefile", u"movefolder",
            u"opentextfile"};
        return names;
    }
};

bool FileSystemObject::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    if (!readOnlyMember(vm, kind))
        return false;
    std::u16string a, b;
    bool flag;
    auto text = [&](std::u16string s) {
        result = Variant::string(s);
        return true;
    };
    auto boolean = [&](bool v) {
        result = Variant::boolean(v);
        return true;
    };
    switch (id) {
    case 1: // BuildPath
        return pathArg(vm, args, 0, a) && pathArg(vm, args, 1, b) && text(buildPath(a, b));
    case 2: case 3: // CopyFile, CopyFolder
        if (!pathArg(vm, args, 0, a) || !pathArg(vm, args, 1, b) || !boolArg(vm, args, 2, true, flag))
            return false;
        return check(vm, id == 2 ? copyFile(a, b, flag) : copyFolder(a, b, flag));
    case 4: { // CreateFolder
        if (!pathArg(vm, args, 0, a) || !check(vm, createFolder(a)))
            return false;
        FileInfo info;
        if (!check(vm, folderInfo(a, info)))
            return false;
        result = makeItem(info);
        return true;
    }
    case 5: { // CreateTextFile(path[, overwrite[, unicode]])
        bool unicode;
        if (!pathArg(vm, args, 0, a) || !boolArg(vm, args, 1, true, flag) || !boolArg(vm, args, 2, false, unicode))
            return false;
        return createStream(vm, a, flag, unicode ? TextFormat::Unicode : TextFormat::SystemCodePage, result);
    }
    case 6: case 7: // DeleteFile, DeleteFolder
        if (!pathArg(vm, args, 0, a) || !boolArg(vm, args, 1, false, flag))
            return false;
        return check(vm, id == 6 ? deleteFile(a, flag) : deleteFolder(a, flag));
    case 8: return pathArg(vm, args, 0, a) && boolean(driveExists(a));
    case 9: return pathArg(vm, args, 0, a) && boolean(fileExists(a));
    case 10: return pathArg(vm, args, 0, a) && boolean(folderExists(a));
    case 11: return pathArg(vm, args, 0, a) && text(absolutePathName(a));
    case 12: return pathArg(vm, args, 0, a) && text(baseName(a));
    case 13: return pathArg(vm, args, 0, a) && text(driveName(a));
    case 14: return pathArg(vm, args, 0, a) && text(extensionName(a));
    case 15: case 17: { // GetFile, GetFolder
        FileInfo info;
        if (!pathArg(vm, args, 0, a) || !check(vm, id == 15 ? fileInfo(a, info) : folderInfo(a, info)))
            return false;
        result = makeItem(info);
        return true;
    }
    case 16: return pathArg(vm, args, 0, a) && text(fileName(a));
    case 18: return pathArg(vm, args, 0, a) && text(parentFolderName(a));
    case 19: { // GetSpecialFolder
        int32_t which;
        FileInfo info;
        if (args.size() != 1)
            return vm.raise(err::WrongArgCount);
        if (!toLong(vm, args[0], which) || !check(vm, specialFolder(which, a)) || !check(vm, folderInfo(a, info)))
            return false;
        result = makeItem(info);
        return true;
    }
    case 20: return text(tempName());
    case 21: case 22: // MoveFile, MoveFolder
        if (!pathArg(vm, args, 0, a) || !pathArg(vm, args, 1, b))
            return false;
        return check(vm, id == 21 ? moveFile(a, b) : moveFolder(a, b));
    case 23: { // OpenTextFile(path[, iomode[, create[, format]]])
        int32_t mode, format;
        if (!pathArg(vm, args, 0, a) || !longArg(vm, args, 1, 1, mode) || !boolArg(vm, args, 2, false, flag)
            || !longArg(vm, args, 3, 0, format))
            return false;
        if (mode != 1 && mode != 2 && mode != 8)
            return vm.raise(err::InvalidCall);
        return openStream(vm, a, IoMode(mode), flag, formatOf(format), result);
    }
    default:
        return vm.raise(err::NoSuchMember);
    }
}

} // namespace

bool createFileSystemObject(Interpreter &, Variant &out)
{
    out = Variant::object(new FileSystemObject);
    return true;
}

} // namespace vbs
