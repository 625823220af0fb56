#pragma once

#include "TPickerDialogs.h"

#include <QFont>

class QColorDialog;
class QFontDialog;

// The colour and font dialogs of the options, as Qt's own dialogs (not the desktop's), so the
// fixed-pitch filter and the choice of controls are the same on every desktop.
class TQtPickerDialogs : public TPickerDialogs {
public:
    std::optional<Colour> PickColour(QWidget* parent, Colour initial) override;
    std::optional<TFontChoice> PickFont(QWidget* parent, const TFontChoice& initial,
                                        bool fixedPitchOnly) override;

    // The steps before a dialog is shown, apart so that tests can look at a prepared dialog.
    static void PrepareColourDialog(QColorDialog& dialog, Colour initial);
    // Lists only fixed-pitch faces when fixedPitchOnly, else every face; offers no effects
    // (underline, strike-out); starts at FontInUse(initial).
    static void PrepareFontDialog(QFontDialog& dialog, const TFontChoice& initial,
                                  bool fixedPitchOnly);

    // The font that drawing with the choice really gets: a face that is not installed is
    // replaced by the system's substitute, and the dialog should open on that face rather than
    // on one it cannot list. A size of 0 or less counts as 1 point.
    static QFont FontInUse(const TFontChoice& choice);
    // Face name and size in points of a font the dialog returned; fallbackSize when the font has
    // no size in points.
    static TFontChoice ChoiceOf(const QFont& font, int fallbackSize);
};
