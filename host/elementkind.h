#pragma once

// The twelve kinds of element a host window carries, each described by one
// KindInfo: its array's name, the binding table its event runs, its element
// template and how to make one. Each kind lives in a file of its own under
// elements/; this table is the only place that lists them all.

#include "bindings.h"
#include "hostvariant.h"

#include <QRect>
#include <QString>

#include <memory>

namespace host {

class Element;
class HostWindow;
template <class Target> class MemberTable;

enum class ElementKind { Button, PictureBox, Image, TextBox, OptionButton, List, CheckBox, Dir, Drive, Label, File,
                         Timer };
constexpr int kKindCount = 12;

// Element 0 of an array, as the window is designed. Places are in twips.
struct Template {
    QString caption;
    QRect editorPlace;
    QRect stubPlace;
    bool shownInEditor = false;
    bool shownInStub = false;
    double fontSize = 11.25;
    bool draggableInEditor = false; // automatic drag in the editor's host
};

struct KindInfo {
    ElementKind kind;
    QString arrayName;              // as scripts write it: QOR.Button
    BindingTable table;             // where its event's statements are kept (None: no event)
    Template design;
    std::unique_ptr<Element> (*create)(HostWindow &window, int index);
    const MemberTable<Element> &(*members)();
};

const KindInfo &kindInfo(ElementKind kind);
// The kind whose array has this name, in any case; null when none has.
const KindInfo *kindNamed(const QString &arrayName);

// One function per kind file.
const KindInfo &buttonKind();
const KindInfo &pictureBoxKind();
const KindInfo &imageKind();
const KindInfo &textBoxKind();
const KindInfo &optionButtonKind();
const KindInfo &listKind();
const KindInfo &checkBoxKind();
const KindInfo &dirKind();
const KindInfo &driveKind();
const KindInfo &labelKind();
const KindInfo &fileKind();
const KindInfo &timerKind();

} // namespace host
