#pragma once

#include <QAbstractSpinBox>

// A box for a whole number of 0 or more: a right-aligned edit in a fixed-pitch face with spin
// buttons. It accepts digits only; the spin buttons, the Up and Down keys and the mouse wheel add
// or subtract 1. Whenever a value is set into it (SetValue, a step, the focus leaving, Enter) a
// value below the minimum becomes the minimum. There is no maximum: text too long for a 32-bit
// number reads as 0 and so becomes the minimum when it is next applied.
class TNumberBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TNumberBox(int minimum, QWidget* parent = nullptr);

    int Minimum() const { return FMinimum; }

    // The integer of the text; 0 when the text is empty or not a number.
    int Value() const;
    void SetValue(int value);
    // Sets the text's own value again, so the minimum applies to what was typed.
    void ApplyMinimum() { SetValue(Value()); }

    QValidator::State validate(QString& input, int& pos) const override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int FMinimum;
};
