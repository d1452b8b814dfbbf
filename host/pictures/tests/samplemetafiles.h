#pragma once

// The sample picture drawn as a placeable Windows metafile and as an enhanced
// metafile: 100 x 80 pixels with a red rectangle (10,10)-(40,40), a blue ellipse
// (50,10)-(90,50), a green triangle (10,50)-(40,50)-(25,78) with a null pen, a
// black line across y = 75, purple text "Wg" at (50,40), and a 2 x 2 magenta
// bitmap stretched onto (85,55)-(95,65). The Windows metafile draws in units of
// a tenth of a pixel (960 units an inch); the enhanced one in pixels.

#include "host/pictures/tests/metafilewriter.h"

namespace picturetest {

inline QByteArray samplePlaceableWmf()
{
    WmfWriter wmf;
    wmf.pen(5, 0, 0).select(0) // null pen
        .brush(0, colorRef(255, 0, 0)).select(1).rectangle(100, 100, 400, 400)
        .brush(0, colorRef(0, 0, 255)).select(2).ellipse(500, 100, 900, 500)
        .brush(0, colorRef(0, 160, 0)).select(3).polygon({{100, 500}, {400, 500}, {250, 780}})
        .pen(0, 20, colorRef(0, 0, 0)).select(4).polyline({{0, 750}, {1000, 750}})
        .font(-160, "DejaVu Sans").select(5).bkMode(1).textColor(colorRef(128, 0, 128)).words(0x012e, {0})
        .textOut(500, 400, "Wg")
        .stretchDib(850, 550, 100, 100, solidDib(2, 2, qRgb(255, 0, 255)), 2);
    return wmf.file(QRect(0, 0, 1000, 800), 960);
}

inline QByteArray sampleEmf()
{
    EmfWriter emf;
    emf.pen(1, 5, 0, 0).select(1)
        .brush(2, 0, colorRef(255, 0, 0)).select(2).rectangle(10, 10, 40, 40)
        .brush(3, 0, colorRef(0, 0, 255)).select(3).ellipse(50, 10, 90, 50)
        .brush(4, 0, colorRef(0, 160, 0)).select(4).polygon16({{10, 50}, {40, 50}, {25, 78}})
        .pen(5, 0, 2, colorRef(0, 0, 0)).select(5).polyline16({{0, 75}, {100, 75}})
        .font(6, -16, QStringLiteral("DejaVu Sans")).select(6).ints(18, {1}).ints(24, {colorRef(128, 0, 128)})
        .textOut(50, 40, QStringLiteral("Wg"))
        .stretchDiBits(85, 55, 10, 10, solidDib(2, 2, qRgb(255, 0, 255)), 2);
    // 100 x 80 pixels at 96 dots an inch in hundredths of a millimetre.
    return emf.file(QRect(QPoint(0, 0), QPoint(2646, 2117)));
}

} // namespace picturetest
