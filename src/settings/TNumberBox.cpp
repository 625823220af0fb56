/*
 * Keeps a spin box's text to digits and reads its value from that text alone, with no stored
 * number. validate strips non-digits, stepBy and SetValue raise anything below the minimum, and
 * leaving the box or pressing Enter calls ApplyMinimum to do the same for typed text.
 */
#include "TNumberBox.h"

#include <QFont>
#include <QLineEdit>

#include <limits>

TNumberBox::TNumberBox(int minimum, QWidget* parent) : QAbstractSpinBox(parent), FMinimum(minimum) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFont(QFont(QStringLiteral("Courier New"), font().pointSize()));
    setAccelerated(true);
    // Enter applies the minimum as leaving the box does; the event then goes on to the dialog's
    // default button.
    connect(this, &QAbstractSpinBox::editingFinished, this, &TNumberBox::ApplyMinimum);
    SetValue(minimum);
}

int TNumberBox::Value() const {
    bool ok = false;
    const int value = text().toInt(&ok, 10);
    return ok ? value : 0;
}

void TNumberBox::SetValue(int value) {
    // A value below the minimum writes the minimum: with minimum 1, SetValue(0) shows "1".
    const QString text = QString::number(value < FMinimum ? FMinimum : value);
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

QValidator::State TNumberBox::validate(QString& input, int& pos) const {
    // Digits only; anything else typed or pasted (a sign, blanks, letters) is dropped.
    QString digits;
    int digitsBeforeCursor = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar ch = input.at(i);
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            continue;
        digits += ch;
        if (i < pos)
            ++digitsBeforeCursor;
    }
    input = digits;
    pos = digitsBeforeCursor;
    // Always Acceptable, since what is left is only digits, possibly none.
    return QValidator::Acceptable;
}

void TNumberBox::stepBy(int steps) {
    // Summed in long long so that stepping up from the largest int clamps to it instead of
    // overflowing.
    const long long next = static_cast<long long>(Value()) + steps;
    const long long largest = std::numeric_limits<int>::max();
    SetValue(static_cast<int>(next > largest ? largest : next < FMinimum ? FMinimum : next));
    selectAll();
}

QAbstractSpinBox::StepEnabled TNumberBox::stepEnabled() const {
    StepEnabled enabled = StepUpEnabled;
    // Down is offered only above the minimum; Up always is.
    if (Value() > FMinimum)
        enabled |= StepDownEnabled;
    return enabled;
}

void TNumberBox::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    ApplyMinimum();
}
