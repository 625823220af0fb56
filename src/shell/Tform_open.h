#pragma once

#include "DiffTypes.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class TKELFileName;

// The open-files dialog: the two files to compare and how to compare them. It only collects and
// checks the names; whoever showed it opens the pair. Files dropped on the dialog fill the boxes.
class Tform_open : public QDialog {
    Q_OBJECT
public:
    explicit Tform_open(QWidget* parent = nullptr);

    // Controls, in tab order.
    TKELFileName* edit_file_1 = nullptr;
    TKELFileName* edit_file_2 = nullptr;
    QComboBox* combo_mode = nullptr;
    QPushButton* but_open = nullptr;
    QPushButton* but_cancel = nullptr;
    QPushButton* but_help = nullptr;
    QLabel* lab_file_1 = nullptr;
    QLabel* lab_file_2 = nullptr;
    QLabel* lab_mode = nullptr;

    TDiffMode Mode() const;
    void SetMode(TDiffMode mode);

    // Handlers.
    void but_openClick();
    void but_helpClick();
    void edit_file_1Exit(TKELFileName& sender);
    QString edit_file_2Validate(TKELFileName& sender);
    // Dropped files: two fill the pair; one fills box, or with no box the first empty one.
    void FilesDropped(TKELFileName* box, const QStringList& names);

    static QString Caption() { return QStringLiteral("Open Files to Compare"); }
    static QString SameFilesMessage() {
        return QStringLiteral("You must open two different files");
    }
    // Two folders open a folder comparison; a folder never goes with a file.
    static QString FileAndFolderMessage() {
        return QStringLiteral("Please choose two files or two folders");
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TKELFileName* CreateFileBox(const char* name, const QString& caption, int top);
    void CreateButtons();
    void TakeDrops();
    void CentreOnScreen();
};

// Shows the dialog modally with the two names and the mode filled in. On Open the checked names
// and the chosen mode come back and the result is true; on Cancel, Escape or closing the window
// nothing changes and the result is false.
bool ShowOpenFilesDialog(QString& name1, QString& name2, TDiffMode& mode,
                         QWidget* parent = nullptr);
