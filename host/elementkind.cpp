#include "elementkind.h"

#include <array>

namespace host {

namespace {

const std::array<const KindInfo *, kKindCount> &allKinds()
{
    static const std::array<const KindInfo *, kKindCount> kinds{
        &buttonKind(), &pictureBoxKind(), &imageKind(), &textBoxKind(), &optionButtonKind(), &listKind(),
        &checkBoxKind(), &dirKind(), &driveKind(), &labelKind(), &fileKind(), &timerKind(),
    };
    return kinds;
}

} // namespace

const KindInfo &kindInfo(ElementKind kind)
{
    return *allKinds()[size_t(kind)];
}

const KindInfo *kindNamed(const QString &arrayName)
{
    for (const KindInfo *info : allKinds())
        if (info->arrayName.compare(arrayName, Qt::CaseInsensitive) == 0)
            return info;
    return nullptr;
}

} // namespace host
