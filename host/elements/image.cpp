// Image: takes its picture's size and draws it unscaled; without a picture it
// draws nothing. Its click runs the "ImageS" statement of its index.

#include "picturesurface.h"

#include "host/element.h"
#include "host/hostwindow.h"
#include "host/members.h"

namespace host {

namespace {

class Image final : public Element {
public:
    Image(HostWindow &window, int index) : Element(window, imageKind(), index, new PictureSurface(false))
    {
        QObject::connect(surface(), &PictureSurface::clicked, this, &Element::fire);
    }
    PictureSurface *surface() const { return static_cast<PictureSurface *>(widget()); }
    bool takesPicture() const override { return true; }

protected:
    void showPicture() override
    {
        surface()->setImage(picture().image);
        if (picture().image.isNull())
            return;
        QRect pixels = widget()->geometry();
        pixels.setSize(picture().image.size());
        widget()->setGeometry(pixels);
        placeFromWidget();
    }
};

const MemberTable<Element> &members()
{
    static const MemberTable<Element> table(commonMembers(), {
        {u"picture", pictureMember},
    }, u"picture");
    return table;
}

} // namespace

const KindInfo &imageKind()
{
    static const KindInfo info{
        ElementKind::Image, QStringLiteral("Image"), BindingTable::Image,
        {QString(), QRect(840, 1200, 975, 1095), QRect(840, 1320, 1215, 1455), true, true, 11.25, true},
        [](HostWindow &window, int index) -> std::unique_ptr<Element> { return std::make_unique<Image>(window, index); },
        members,
    };
    return info;
}

} // namespace host
