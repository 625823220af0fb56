#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

// A stored colour: a signed 32-bit value, either an RGB colour 0x00BBGGRR (red in the low byte) or
// SystemColourBase plus a system colour index (0 to 30), which stands for whatever that system
// colour is when it is drawn. Stored in the settings as the decimal text of the signed value.
using Colour = std::int32_t;

inline constexpr Colour SystemColourBase = -0x01000000; // 0xFF000000 read as a signed value

// The system colour indices the program uses by name; the full list is the table in Colour.cpp.
inline constexpr int SysColourWindow = 5;     // window background
inline constexpr int SysColourWindowText = 8; // text on the window background

inline constexpr Colour SystemColour(int index) {
    return SystemColourBase + index;
}
inline constexpr Colour clWindow = SystemColour(SysColourWindow);         // stored as "-16777211"
inline constexpr Colour clWindowText = SystemColour(SysColourWindowText); // stored as "-16777208"

inline constexpr Colour RgbColour(int red, int green, int blue) {
    return static_cast<Colour>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}

inline constexpr bool IsSystemColour(Colour colour) {
    return (static_cast<std::uint32_t>(colour) & 0xFF000000u) == 0xFF000000u;
}

// The colour to draw: an RGB colour as it is, a system colour from the palette's role for it (an
// index outside the table gives black). A value with any other high byte is read as RGB from its
// low three bytes.
QColor ResolveColour(Colour colour, const QPalette& palette);
// The same with the application's current palette.
QColor ResolveColour(Colour colour);

// The RGB form (0x00BBGGRR) of a drawable colour.
Colour ColourFromQColor(const QColor& colour);

// Per step: resolve to RGB, then lower each of red, green and blue by 64, not below 0. The result
// is an RGB colour; with steps 0 or less the colour comes back unchanged.
Colour DarkenColour(Colour colour, int steps, const QPalette& palette);
Colour DarkenColour(Colour colour, int steps);
