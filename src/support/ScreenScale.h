#pragma once

// Design sizes are given in pixels at 96 pixels per inch.

// pixels * dotsPerInch / 96, taken to the nearest integer, halves to the even neighbour.
int ScaleForDpi(int pixels, double dotsPerInch);

// The primary screen's logical dots per inch; 96 without a screen (no GUI application, or
// no screen attached).
double ScreenDotsPerInch();

// ScaleForDpi with the primary screen's logical dots per inch (96, so 1:1, without a screen).
int ScaleForScreen(int pixels);
