/*
 * Converts stored Colour values into QColors to draw and back, and darkens them. A system colour
 * goes through a 31-entry table that maps its index to a palette group and role, so it follows the
 * palette passed in. An RGB value is unpacked from its low three bytes, red lowest. The overloads
 * without a palette use the application's palette, or a default QPalette when no GUI application
 * exists. DarkenColour resolves on every step, so only the first step can consult the palette.
 */
#include "Colour.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>

namespace {

// One table row: the palette colour group and role that stand for one system colour index.
struct TSystemColourRole {
    const char* Name; // the system colour's usual name, for reading this table
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// Windows system colour indices and the palette role that stands for each. This is the one place
// the mapping is written down. Index 25 has no colour (black, as the system gives for it).
constexpr auto NoRole = QPalette::NoRole;
constexpr std::array<TSystemColourRole, 31> SystemColourRoles = {{
    {"SCROLLBAR", QPalette::Active, QPalette::Button},                      // 0
    {"BACKGROUND (desktop)", QPalette::Active, QPalette::Dark},             // 1
    {"ACTIVECAPTION", QPalette::Active, QPalette::Highlight},               // 2
    {"INACTIVECAPTION", QPalette::Inactive, QPalette::Highlight},           // 3
    {"MENU", QPalette::Active, QPalette::Window},                           // 4
    {"WINDOW", QPalette::Active, QPalette::Base},                           // 5
    {"WINDOWFRAME", QPalette::Active, QPalette::Shadow},                    // 6
    {"MENUTEXT", QPalette::Active, QPalette::WindowText},                   // 7
    {"WINDOWTEXT", QPalette::Active, QPalette::Text},                       // 8
    {"CAPTIONTEXT", QPalette::Active, QPalette::HighlightedText},           // 9
    {"ACTIVEBORDER", QPalette::Active, QPalette::Window},                   // 10
    {"INACTIVEBORDER", QPalette::Inactive, QPalette::Window},               // 11
    {"APPWORKSPACE", QPalette::Active, QPalette::Mid},                      // 12
    {"HIGHLIGHT", QPalette::Active, QPalette::Highlight},                   // 13
    {"HIGHLIGHTTEXT", QPalette::Active, QPalette::HighlightedText},         // 14
    {"BTNFACE", QPalette::Active, QPalette::Button},                        // 15
    {"BTNSHADOW", QPalette::Active, QPalette::Dark},                        // 16
    {"GRAYTEXT", QPalette::Disabled, QPalette::Text},                       // 17
    {"BTNTEXT", QPalette::Active, QPalette::ButtonText},                    // 18
    {"INACTIVECAPTIONTEXT", QPalette::Inactive, QPalette::HighlightedText}, // 19
    {"BTNHIGHLIGHT", QPalette::Active, QPalette::Light},                    // 20
    {"3DDKSHADOW", QPalette::Active, QPalette::Shadow},                     // 21
    {"3DLIGHT", QPalette::Active, QPalette::Midlight},                      // 22
    {"INFOTEXT", QPalette::Active, QPalette::ToolTipText},                  // 23
    {"INFOBK", QPalette::Active, QPalette::ToolTipBase},                    // 24
    {"(unused)", QPalette::Active, NoRole},                                 // 25
    {"HOTLIGHT", QPalette::Active, QPalette::Link},                         // 26
    {"GRADIENTACTIVECAPTION", QPalette::Active, QPalette::Highlight},       // 27
    {"GRADIENTINACTIVECAPTION", QPalette::Inactive, QPalette::Highlight},   // 28
    {"MENUHILIGHT", QPalette::Active, QPalette::Highlight},                 // 29
    {"MENUBAR", QPalette::Active, QPalette::Window},                        // 30
}};

QColor ResolveSystemColour(int index, const QPalette& palette) {
    // Both negative and too-large indices give black, so the at() below is always in range.
    if (index < 0 || index >= static_cast<int>(SystemColourRoles.size()))
        return QColor(Qt::black);
    const TSystemColourRole& entry = SystemColourRoles.at(static_cast<std::size_t>(index));
    if (entry.Role == NoRole)
        return QColor(Qt::black);
    return palette.color(entry.Group, entry.Role);
}

// Without a QGuiApplication (a console run or a test), a default-constructed palette stands in for
// the application's.
QPalette ApplicationPalette() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return QPalette();
    return QGuiApplication::palette();
}

} // namespace

QColor ResolveColour(Colour colour, const QPalette& palette) {
    const auto bits = static_cast<std::uint32_t>(colour);
    if (IsSystemColour(colour))
        return ResolveSystemColour(static_cast<int>(bits & 0x00FFFFFFu), palette);
    // Red is the low byte: 0x000080FF gives red 255, green 128, blue 0.
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

QColor ResolveColour(Colour colour) {
    return ResolveColour(colour, ApplicationPalette());
}

Colour ColourFromQColor(const QColor& colour) {
    // toRgb first converts an HSV, HSL or CMYK colour, so red(), green() and blue() are true RGB
    // components; alpha is dropped.
    const QColor rgb = colour.toRgb();
    return RgbColour(rgb.red(), rgb.green(), rgb.blue());
}

Colour DarkenColour(Colour colour, int steps, const QPalette& palette) {
    for (int step = 0; step < steps; ++step) {
        // Only the first step can meet a system colour; after it the colour is plain RGB. Two
        // steps from (200, 100, 30) give (136, 36, 0), then (72, 0, 0).
        const QColor rgb = ResolveColour(colour, palette);
        colour = RgbColour(std::max(rgb.red() - 64, 0), std::max(rgb.green() - 64, 0),
                           std::max(rgb.blue() - 64, 0));
    }
    return colour;
}

Colour DarkenColour(Colour colour, int steps) {
    return DarkenColour(colour, steps, ApplicationPalette());
}
