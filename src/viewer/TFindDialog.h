#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The modeless find dialog: a text, the direction (Up or Down, Down at first) and a box for
// matching letter case. Each press of "Find Next" emits FindNext; the dialog stays open and keeps
// its text and options between uses.
class TFindDialog : public QDialog {
    Q_OBJECT

public:
    explicit TFindDialog(QWidget* parent = nullptr);

    QString FindText() const;
    void SetFindText(const QString& text);
    bool FindDown() const;
    void SetFindDown(bool down);
    bool MatchCase() const;
    void SetMatchCase(bool on);

    // Moves the dialog above or below the given row (screen coordinates) when it covers it, so
    // that the row just found can be seen; a dialog clear of the row stays where it is.
    void KeepClearOf(const QRect& row);

Q_SIGNALS:
    void FindNext();

private:
    void UpdateButtons();

    QLineEdit* edit_find = nullptr;
    QRadioButton* radio_up = nullptr;
    QRadioButton* radio_down = nullptr;
    QCheckBox* check_match_case = nullptr;
    QPushButton* but_find_next = nullptr;
    QPushButton* but_cancel = nullptr;
};
