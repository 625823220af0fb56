#pragma once

#include <QRect>
#include <QSize>

// Design sizes are given in pixels at 96 pixels per inch.

// pixels * dotsPerInch / 96, taken to the nearest integer, halves to the even neighbour.
int ScaleForDpi(int pixels, double dotsPerInch);

// The primary screen's logical dots per inch; 96 without a screen (no GUI application, or
// no screen attached).
double ScreenDotsPerInch();

// ScaleForDpi with the primary screen's logical dots per inch (96, so 1:1, without a screen).
int ScaleForScreen(int pixels);

// Window bounds moved, and shrunk where they are larger, so that they lie inside area; they never
// shrink below minimum, and a window that stays too large keeps its top left corner (title bar and
// menus) inside. An empty area leaves the bounds as they are.
QRect FitIntoArea(const QRect& bounds, const QRect& area, const QSize& minimum = QSize());

// The available area (the screen less panels and docks) of the screen the bounds belong on: the one
// under their centre, else the primary screen; empty without a screen. In logical pixels, so at any
// scale factor it is the area a window's geometry is measured against.
QRect AvailableAreaFor(const QRect& bounds);
