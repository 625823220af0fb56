/*
 * Builds the modeless find dialog's widgets and layout, and reads and writes its text, direction
 * and case option straight from those widgets, so no copy of them is kept beside. Find Next is the
 * default button and its click is passed on as the FindNext signal, while Cancel only hides the
 * dialog, so the text and options are still there when it is shown again. Whether Find Next is
 * enabled follows the text field as it changes. KeepClearOf moves the dialog off a row given in
 * screen coordinates.
 */
#include "TFindDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Find"));
    // Modeless, so the main window keeps taking input while the dialog is open.
    setModal(false);

    auto* label = new QLabel(tr("Fi&nd what:"), this);
    edit_find = new QLineEdit(this);
    edit_find->setObjectName(QStringLiteral("edit_find"));
    // The buddy makes the label's N mnemonic move focus into the text field.
    label->setBuddy(edit_find);

    check_match_case = new QCheckBox(tr("Match &case"), this);
    check_match_case->setObjectName(QStringLiteral("check_match_case"));

    auto* direction = new QGroupBox(tr("Direction"), this);
    radio_up = new QRadioButton(tr("&Up"), direction);
    radio_up->setObjectName(QStringLiteral("radio_up"));
    radio_down = new QRadioButton(tr("&Down"), direction);
    radio_down->setObjectName(QStringLiteral("radio_down"));
    // Down is the starting direction; both radio buttons share the group box, so checking one
    // unchecks the other.
    radio_down->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(radio_up);
    directionLayout->addWidget(radio_down);

    but_find_next = new QPushButton(tr("&Find Next"), this);
    but_find_next->setObjectName(QStringLiteral("but_find_next"));
    // As the default button it is pressed by Enter in the text field.
    but_find_next->setDefault(true);
    but_cancel = new QPushButton(tr("Cancel"), this);
    but_cancel->setObjectName(QStringLiteral("but_cancel"));

    auto* textRow = new QHBoxLayout;
    textRow->addWidget(label);
    // The stretch factor gives the text field all spare width in its row.
    textRow->addWidget(edit_find, 1);
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addWidget(check_match_case);
    optionsRow->addStretch(1);
    optionsRow->addWidget(direction);
    auto* left = new QVBoxLayout;
    left->addLayout(textRow);
    left->addLayout(optionsRow);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(but_find_next);
    buttons->addWidget(but_cancel);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(but_find_next, &QPushButton::clicked, this, &TFindDialog::FindNext);
    // Hiding rather than closing or deleting keeps the widgets and their values for the next use.
    connect(but_cancel, &QPushButton::clicked, this, &QDialog::hide);
    connect(edit_find, &QLineEdit::textChanged, this, &TFindDialog::UpdateButtons);
    // Run once here, so an empty starting text leaves Find Next disabled.
    UpdateButtons();
}

QString TFindDialog::FindText() const {
    return edit_find->text();
}

void TFindDialog::SetFindText(const QString& text) {
    edit_find->setText(text);
    edit_find->selectAll();
}

bool TFindDialog::FindDown() const {
    return radio_down->isChecked();
}

void TFindDialog::SetFindDown(bool down) {
    (down ? radio_down : radio_up)->setChecked(true);
}

bool TFindDialog::MatchCase() const {
    return check_match_case->isChecked();
}

void TFindDialog::SetMatchCase(bool on) {
    check_match_case->setChecked(on);
}

// Like the standard find dialog, "Find Next" is only offered once there is something to find.
void TFindDialog::UpdateButtons() {
    but_find_next->setEnabled(!edit_find->text().isEmpty());
}

void TFindDialog::KeepClearOf(const QRect& row) {
    // The frame geometry includes the title bar, so a row under the title bar counts as covered
    // too.
    const QRect frame = frameGeometry();
    if (!frame.intersects(row))
        return;
    // With no screen the area is invalid and the placement above the row is kept even if it leaves
    // the screen.
    const QRect screenArea = screen() != nullptr ? screen()->availableGeometry() : QRect();
    const int gap = fontMetrics().height() / 2;
    // Above the row where it fits on the screen, otherwise below it.
    int top = row.top() - gap - frame.height();
    // For example, a row spanning 40 to 55, a gap of 8 and a 200-high frame give 40 - 8 - 200 =
    // -168, above a screen top of 0, so the frame goes to 55 + 1 + 8 = 64.
    if (screenArea.isValid() && top < screenArea.top())
        top = row.bottom() + 1 + gap;
    // Adds any offset between pos() and the frame's top, since move() sets pos() and not the
    // frame's corner.
    move(frame.left(), top + (pos().y() - frame.top()));
}
