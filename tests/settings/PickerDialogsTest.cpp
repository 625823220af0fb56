/*
 * Checks the helpers that set up Qt's font and colour dialogs before they open: which faces the
 * font dialog lists when fixed-pitch or proportional faces are asked for, which face and size it
 * opens on, that its effect boxes are hidden and its sample shows text, how a dialog result maps
 * back to a stored choice, and where the colour dialog starts. Each test prepares a fresh dialog
 * through TQtPickerDialogs and then inspects the dialog's own child widgets, so the checks depend
 * on the layout Qt gives QFontDialog.
 */
#include "TQtPickerDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The faces a prepared font dialog lists (its first list is the one of faces).
QStringList ListedFaces(const QFontDialog& dialog) {
    // With no list or no model the result is empty, which the callers' assertions then report as a
    // failure rather than passing over.
    const auto lists = dialog.findChildren<QListView*>();
    if (lists.isEmpty() || lists.first()->model() == nullptr)
        return {};
    const QAbstractItemModel& model = *lists.first()->model();
    QStringList faces;
    // Only column 0 is read; each row's text is the family name later passed to QFontDatabase.
    for (int row = 0; row < model.rowCount(); ++row)
        faces.append(model.data(model.index(row, 0)).toString());
    return faces;
}

TEST(FontPicker, FixedFontButtonsListOnlyFixedPitchFaces) {
    QFontDialog dialog;
    // The last argument true asks for fixed-pitch faces only, so every listed face must report
    // fixed pitch.
    TQtPickerDialogs::PrepareFontDialog(dialog, {QStringLiteral("Courier New"), 8}, true);
    const QStringList faces = ListedFaces(dialog);
    ASSERT_FALSE(faces.isEmpty());
    for (const QString& face : faces)
        EXPECT_TRUE(QFontDatabase::isFixedPitch(face)) << face.toStdString();
}

TEST(FontPicker, ProportionalFontButtonsListEveryFace) {
    QFontDialog dialog;
    // The same dialog is prepared for fixed faces first, so the list can hold both kinds only if
    // the second call lifts the first call's filter.
    TQtPickerDialogs::PrepareFontDialog(dialog, {QStringLiteral("Courier New"), 8}, true);
    TQtPickerDialogs::PrepareFontDialog(dialog, {QStringLiteral("Arial"), 8}, false);
    const QStringList faces = ListedFaces(dialog);
    const bool anyFixed = std::any_of(faces.begin(), faces.end(), [](const QString& face) {
        return QFontDatabase::isFixedPitch(face);
    });
    const bool anyProportional = std::any_of(faces.begin(), faces.end(), [](const QString& face) {
        return !QFontDatabase::isFixedPitch(face);
    });
    EXPECT_TRUE(anyFixed);
    EXPECT_TRUE(anyProportional);
}

// A stored face that is not installed draws in the system's substitute; the dialog opens on that
// substitute, an installed face it can list, at the stored size.
TEST(FontPicker, OpensOnTheFaceActuallyUsed) {
    const TFontChoice missing{QStringLiteral("No Such Face Anywhere"), 11};
    // QFontInfo reports the family actually matched; the ASSERT_NE makes sure a substitute is
    // really in play, or the checks below would prove nothing.
    const QString used = QFontInfo(QFont(missing.Name)).family();
    ASSERT_NE(used, missing.Name);
    EXPECT_TRUE(QFontDatabase::families().contains(used));

    QFontDialog dialog;
    TQtPickerDialogs::PrepareFontDialog(dialog, missing, false);
    EXPECT_EQ(dialog.currentFont().family(), used);
    EXPECT_EQ(dialog.currentFont().pointSize(), 11);
}

TEST(FontPicker, OffersNoEffects) {
    QFontDialog dialog;
    TQtPickerDialogs::PrepareFontDialog(dialog, {QStringLiteral("Arial"), 8}, false);
    const auto boxes = dialog.findChildren<QCheckBox*>();
    // Without at least one check box the loop below would pass without checking anything.
    ASSERT_FALSE(boxes.isEmpty());
    for (const QCheckBox* box : boxes)
        EXPECT_FALSE(box->isVisibleTo(&dialog)) << box->text().toStdString();
}

// The sample box shows text in the face chosen, for fixed and proportional faces alike.
TEST(FontPicker, SampleShowsText) {
    for (const bool fixedOnly : {true, false}) {
        QFontDialog dialog;
        TQtPickerDialogs::PrepareFontDialog(dialog, {QStringLiteral("Courier New"), 8}, fixedOnly);
        // Shown so that isVisible reflects the laid-out dialog; the sample is taken as the visible
        // group box that holds no check box.
        dialog.show();
        const QGroupBox* sample = nullptr;
        for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
            if (group->isVisible() && group->findChildren<QCheckBox*>().isEmpty())
                sample = group;
        ASSERT_NE(sample, nullptr);
        const auto texts = sample->findChildren<QLineEdit*>();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_FALSE(texts.first()->text().isEmpty()) << fixedOnly;
    }
}

TEST(FontPicker, SizeOfZeroOpensAtOnePoint) {
    // A stored size of 0 cannot be drawn, so FontInUse raises it to 1 point.
    EXPECT_EQ(TQtPickerDialogs::FontInUse({QStringLiteral("Arial"), 0}).pointSize(), 1);
}

TEST(FontPicker, ChoiceKeepsTheFaceAsReturnedAndItsSize) {
    QFont font(QStringLiteral("DejaVu Sans Mono"), 13);
    font.setBold(true);
    EXPECT_EQ(TQtPickerDialogs::ChoiceOf(font, 8),
              (TFontChoice{QStringLiteral("DejaVu Sans Mono"), 13}));
    // A pixel-sized font has no point size, so ChoiceOf falls back to the size passed in, 8 here;
    // the bold flag above is dropped since a choice holds only face and size.
    QFont pixels(QStringLiteral("DejaVu Sans"));
    pixels.setPixelSize(20);
    EXPECT_EQ(TQtPickerDialogs::ChoiceOf(pixels, 8),
              (TFontChoice{QStringLiteral("DejaVu Sans"), 8}));
}

// A system colour opens the colour dialog at what it looks like now.
TEST(ColourPicker, StartsAtTheResolvedColour) {
    QColorDialog dialog;
    TQtPickerDialogs::PrepareColourDialog(dialog, clWindow);
    // Compares rgb() values only, so the alpha and the colour's internal spec do not affect the
    // result.
    EXPECT_EQ(dialog.currentColor().rgb(), ResolveColour(clWindow).rgb());
    TQtPickerDialogs::PrepareColourDialog(dialog, RgbColour(0, 0, 255));
    EXPECT_EQ(dialog.currentColor(), QColor(0, 0, 255));
}

} // namespace
