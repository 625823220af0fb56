#include "TQtPickerDialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>

std::optional<Colour> TQtPickerDialogs::PickColour(QWidget* parent, Colour initial) {
    QColorDialog dialog(parent);
    PrepareColourDialog(dialog, initial);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ColourFromQColor(dialog.selectedColor());
}

std::optional<TFontChoice> TQtPickerDialogs::PickFont(QWidget* parent, const TFontChoice& initial,
                                                      bool fixedPitchOnly) {
    QFontDialog dialog(parent);
    PrepareFontDialog(dialog, initial, fixedPitchOnly);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ChoiceOf(dialog.selectedFont(), initial.Size);
}

void TQtPickerDialogs::PrepareColourDialog(QColorDialog& dialog, Colour initial) {
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(ResolveColour(initial));
}

void TQtPickerDialogs::PrepareFontDialog(QFontDialog& dialog, const TFontChoice& initial,
                                         bool fixedPitchOnly) {
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setOption(QFontDialog::MonospacedFonts, fixedPitchOnly);
    // Setting the font lists the faces again under the options just set.
    dialog.setCurrentFont(FontInUse(initial));
    // Only face and size are kept, so the effects (underline, strike-out) are not offered.
    const auto boxes = dialog.findChildren<QCheckBox*>();
    for (QCheckBox* box : boxes) {
        if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget()))
            group->hide();
        else
            box->hide();
    }
    // Listing the faces again empties the sample when the old face is not among them, and the
    // dialog fills it again only when the writing system changes.
    for (QLineEdit* sample : dialog.findChildren<QLineEdit*>()) {
        if (qobject_cast<QGroupBox*>(sample->parentWidget()) != nullptr && sample->text().isEmpty())
            sample->setText(QStringLiteral("AaBbYyZz"));
    }
}

QFont TQtPickerDialogs::FontInUse(const TFontChoice& choice) {
    QFont wanted(choice.Name);
    wanted.setPointSize(choice.Size > 0 ? choice.Size : 1);
    QFont used(QFontInfo(wanted).family());
    used.setPointSize(wanted.pointSize());
    return used;
}

TFontChoice TQtPickerDialogs::ChoiceOf(const QFont& font, int fallbackSize) {
    const int size = font.pointSize();
    return {font.family(), size > 0 ? size : fallbackSize};
}
