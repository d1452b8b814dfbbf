// PictureBox: draws its picture at its top-left corner, clipped to its own size.
// Its click runs the "PictureS" statement of its index.

#include "picturesurface.h"

#include "host/element.h"
#include "host/members.h"

namespace host {

namespace {

class PictureBox final : public Element {
public:
    PictureBox(HostWindow &window, int index) : Element(window, pictureBoxKind(), index, new PictureSurface(true))
    {
        initColors(0x8000000Fu, 0x80000012u);
        QObject::connect(surface(), &PictureSurface::clicked, this, &Element::fire);
    }
    PictureSurface *surface() const { return static_cast<PictureSurface *>(widget()); }
    bool takesPicture() const override { return true; }

protected:
    void showPicture() override { surface()->setImage(picture().image); }
};

const MemberTable<Element> &members()
{
    static const MemberTable<Element> table(commonMembers(), {
        {u"picture", pictureMember},
    }, u"picture");
    return table;
}

} // namespace

const KindInfo &pictureBoxKind()
{
    static const KindInfo info{
        ElementKind::PictureBox, QStringLiteral("PictureBox"), BindingTable::Picture,
        {QString(), QRect(360, 3000, 1695, 1095), QRect(360, 3000, 1695, 1095), false, true, 11.25, true},
        [](HostWindow &window, int index) -> std::unique_ptr<Element> {
            return std::make_unique<PictureBox>(window, index);
        },
        members,
    };
    return info;
}

} // namespace host
