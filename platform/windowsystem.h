#pragma once

// Starting Qt's widgets in a program that shows windows, where there may be no
// display to show them on.
//
// Without a display Qt ends the program itself: an abort, a core dump, and a
// message that reinstalling the application may help, which it does not. The
// editor and compiled programs start Qt here instead. When the environment
// names no display (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM) Qt is not
// started at all; when the named display cannot be opened, Qt's last word is
// replaced. Either way the program prints one line on standard error that says
// so and how to run it headless (QT_QPA_PLATFORM=offscreen), and exits with
// status 1.

#include <functional>
#include <memory>
#include <string>

class QApplication;

namespace platform {

// An environment lookup: the value of a variable, nullptr when it is unset.
using EnvironmentLookup = std::function<const char *(const char *)>;

// Whether DISPLAY or WAYLAND_DISPLAY names a display server.
bool namesDisplayServer(const EnvironmentLookup &environment);

// The program's QApplication, made with argc and argv (which must outlive
// it). Returns only when Qt has a window system; otherwise prints the line
// above and ends the process with status 1.
std::unique_ptr<QApplication> startWindowSystem(int &argc, char **argv);

} // namespace platform
