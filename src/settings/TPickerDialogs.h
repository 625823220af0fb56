#pragma once

#include "Colour.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

// A font as the options keep it: a face name and a size in points.
struct TFontChoice {
    QString Name;
    int Size = 0;
    friend bool operator==(const TFontChoice&, const TFontChoice&) = default;
};

// The colour and font dialogs the options dialog opens. The program uses TQtPickerDialogs; tests
// put in a picker that answers from a script, so no modal dialog ever waits for a person.
class TPickerDialogs {
public:
    virtual ~TPickerDialogs() = default;

    // Shows a colour dialog starting at initial; the chosen colour (always RGB) or nothing when
    // the user cancelled.
    virtual std::optional<Colour> PickColour(QWidget* parent, Colour initial) = 0;

    // Shows a font dialog starting at initial, listing only fixed-pitch faces when fixedPitchOnly;
    // the chosen face and size, or nothing when the user cancelled.
    virtual std::optional<TFontChoice> PickFont(QWidget* parent, const TFontChoice& initial,
                                                bool fixedPitchOnly) = 0;
};

// The picker in use (TQtPickerDialogs unless replaced).
TPickerDialogs& PickerDialogs();

// Puts a picker in place of the current one and returns the old one; null restores the Qt dialogs.
std::unique_ptr<TPickerDialogs> SetPickerDialogs(std::unique_ptr<TPickerDialogs> picker);
