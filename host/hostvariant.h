#pragma once

// The two copies of the host window: the editor's, where a program is tried and
// laid out by hand, and the stub's, where a compiled program lives. Every
// difference between them is a field of VariantSettings, so that the window, its
// methods and its element templates ask one table instead of testing the
// variant here and there.

#include <QRect>
#include <QString>

namespace host {

enum class HostVariant { Editor, Stub };

// What the program does when the host's XEND runs, or after the error box.
enum class EndAction { ResetEngines, EndProgram };
enum class ErrorAction { UnloadWindow, EndProgram };

struct VariantSettings {
    QSize clientTwips;          // the designed client area
    QPoint placeTwips;          // where the window opens, unless centred
    bool centred;               // centred on the screen when first shown
    bool sizable;               // sizable border with a maximise button, or fixed single
    double gridHeight;          // grid units down the designed client area (15 across in both)
    EndAction xend;
    ErrorAction afterError;
    bool returnsCode;           // GetCode answers XB's text, or always ""
    QString about;              // what About returns
    bool designTime;            // drag-over, drop and resize show positions in the caption
};

const VariantSettings &settingsOf(HostVariant variant);

// The grid is 15 units across in both copies.
constexpr double kGridWidth = 15.0;
// Twips per logical pixel (1440 twips an inch at 96 dots an inch).
constexpr double kTwipsPerPixel = 15.0;

} // namespace host
