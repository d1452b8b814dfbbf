#pragma once

// The fonts the programs' windows are designed with, and their stand-ins.
//
// The windows name "Comic Sans MS", which Linux systems rarely have; "Comic
// Neue" (fonts-comic-neue) is drawn in its place. The substitution is made
// once per application, before the first window is built. A stub that carries
// its own faces (the self-contained one) adds them then too.

#include <QFont>
#include <QString>

namespace platform {

// Registers the stand-ins and the carried faces with Qt's font matching, once
// the application exists. Safe to call more than once.
void useFontSubstitutes();

// A font of a window's design: family, size in points (fractions kept, as in
// 8.25 or 11.25) and weight.
enum class Weight { Normal, Bold };
QFont designFont(const QString &family, qreal pointSize, Weight weight);

} // namespace platform
