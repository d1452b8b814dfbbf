#include "helpcatalogue.h"

#include <array>

namespace editor {

namespace {

struct Entry {
    const char *text;
    const char *hint; // nullptr: the entry shows its own text
};

// Built at the moment it is shown, from its pieces, so that the class name
// stands in double quotes in the banner.
QString createObjectHint()
{
    const QChar quote(u'"');
    return QStringLiteral("Set OCX = CreateObject(") + quote + QStringLiteral("ActiveXName") + quote
           + QStringLiteral(") - Load ActiveX");
}

constexpr const char *kCreateObject = "CreateObject";

// Each section opens with a "***" row and its heading.
constexpr std::array<Entry, 89> kCatalogue = {{
    {"***", nullptr},
    {"QOR Comm.\\Proc.", nullptr},
    {"QOR.AppPath", "Return AppPath String"},
    {"QOR.LoadObjectX", "QOR.LoadObjectX OName,ONumber"},
    {"QOR.LoadPictureX", "QOR.LoadPictureX OName,ONumber,FileName"},
    {"QOR.LoadQORpicture", "QOR.LoadQORpicture FileName"},
    {"QOR.ObjectSub", "QOR.ObjectSub ShortOName,SubName,ONumber - Set Object Code To Sub"},
    {"QOR.OPENX", "QOR.OPENX FileName - Open File\\Folder"},
    {"QOR.OPENX2", "QOR.OPENX2 FileName - Open File\\Folder In AppPath"},
    {"QOR.XEND", "QOR.XEND - EXIT"},
    {kCreateObject, kCreateObject}, // the hint is createObjectHint()

    {"***", nullptr},
    {"Objects Names", nullptr},
    {"QOR.label(I)", nullptr},
    {"QOR.textbox(I)", nullptr},
    {"QOR.image(I)", nullptr},
    {"QOR.picturebox(I)", nullptr},
    {"QOR.dir(Index)", nullptr},
    {"QOR.drive(I)", nullptr},
    {"QOR.file(I)", nullptr},
    {"QOR.list(I)", nullptr},
    {"QOR.CheckBox(I)", nullptr},
    {"QOR.OptionButton(I)", nullptr},

    {"***", nullptr},
    {"Objects Proporties", nullptr},
    {"QOR.O(I).Left", "As Integer"},
    {"QOR.O(I).Top", "As Integer"},
    {"QOR.O(I).BackColor", "As Color"},
    {"QOR.O(I).ForeColor", "As Color"},
    {"QOR.O(I).Enabled", "As Boolean"},
    {"QOR.O(I).Font", "As Font"},
    {"QOR.O(I).FontBold", "As Boolean"},
    {"QOR.O(I).FontSize", "As Integer"},
    {"QOR.O(I).Locked", "As Boolean"},
    {"QOR.O(I).MaxLength", "As Integer"},
    {"QOR.O(I).PasswordChar", "As String"},
    {"QOR.O(I).SelLength", "As Integer"},
    {"QOR.O(I).SelStart", "As Integer"},
    {"QOR.O(I).SelText", "As String"},
    {"QOR.O(I).Text", "As String"},
    {"QOR.O(I).Caption", "As String"},

    {"***", nullptr},
    {"Strings", nullptr},
    {"Chr", "Chr CharCode () As String - Returns String From Character Code"},
    {"ChrB", "ChrB CharCode () As String - Returns String From Byte"},
    {"ChrW", "ChrW CharCode () As String - Returns String From Character Unicode or ANSI"},
    {"Date", "Date () As String - Returns Date"},
    {"Time", "Time () As String - Returns Time"},
    {"HEX", "HEX Number () As String - Returns String Hexadecimal Value"},
    {"InStr", "InStr Start,String () As String - Returns The Position Of The Found String"},
    {"InStrB", "InStrB Start,String () As String - Returns The Position Of The Found String Byte"},
    // Two spaces after the dash: the banner has always shown it so.
    {"Left", "Left String,Length () As String -  Returns Number Of Characters From The Left Side"},
    {"Len", "Len String () As Integer - Returns String Length"},
    {"Mid", "Mid String,Start,[Length] () As String - Returns Number Of Characters From A String"},
    {"RGB", "RGB Red,Green,Blue () As Long - Returns An RGB Color Value"},
    {"Right", "Right String,Length () As String - Returns Number Of Characters From The Right Side"},
    {"Rnd", "Int(Rnd * Number) - Returns Rnd"},

    {"***", nullptr},
    {"Colors", nullptr},
    {"vbBlack", nullptr},
    {"vbWhite", nullptr},
    {"vbBlue", nullptr},
    {"vbCyan", nullptr},
    {"vbGreen", nullptr},
    {"vbMagenta", nullptr},
    {"vbRed", nullptr},
    {"vbYellow", nullptr},

    {"***", nullptr},
    {"Short Objects Name", nullptr},
    {"DirS", nullptr},
    {"CheckS", nullptr},
    {"ImageS", nullptr},
    {"TimerS", nullptr},
    {"FileS", nullptr},
    {"ListS", nullptr},
    {"PictureS", nullptr},
    {"OptionS", nullptr},
    {"ButtonS", nullptr},

    {"***", nullptr},
    {"VB Commands", nullptr},
    {"InputBox", "InputBox Text,[Title],[Default] As String"},
    {"MsgBox", "MsgBox Text,[Parameters],[Title]"},

    {"***", nullptr},
    {"MsgBox Parameters", nullptr},
    {"vbcritical", nullptr},
    {"vbExclamation", nullptr},
    {"vbQuestion", nullptr},
    {"vbYesNo", nullptr},
    {"vbOkOnly", nullptr},
}};

} // namespace

const QStringList &catalogueEntries()
{
    static const QStringList entries = [] {
        QStringList list;
        list.reserve(int(kCatalogue.size()));
        for (const Entry &entry : kCatalogue)
            list.append(QString::fromLatin1(entry.text));
        return list;
    }();
    return entries;
}

QString catalogueHint(int position)
{
    if (position < 0 || position >= int(kCatalogue.size()))
        return {};
    const Entry &entry = kCatalogue[size_t(position)];
    if (entry.hint == kCreateObject)
        return createObjectHint();
    return QString::fromLatin1(entry.hint ? entry.hint : entry.text);
}

} // namespace editor
