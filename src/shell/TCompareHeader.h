#pragma once

#include "LayoutHeader.h"
#include "PrintComparison.h"

#include <QWidget>

class QLabel;
class TClickLabel;

// The header of the main window: the captions "Files", "Modified" and "Size" and, once a pair is
// open, the two names, dates and sizes with their separators, placed and coloured for the current
// view (LayoutHeader). Clicking a name asks for the file to be opened. It covers the whole top
// panel; the tool bar lies over its top strip.
class TCompareHeader : public QWidget {
    Q_OBJECT
public:
    explicit TCompareHeader(QWidget* parent);

    // The names shown (a path, or a label given for it) and the paths they stand for, which the
    // names' tool tips show.
    void SetNames(const QString& first, const QString& second, const QString& path1,
                  const QString& path2);
    void SetFileSeparator(const QString& separator);
    void SetDates(const QString& date1, const QString& separator, const QString& date2);
    void SetSizes(const QString& size1, const QString& separator, const QString& size2);
    // The comparison's note ("ignoring case", "bytes after Ctrl-Z not compared"); empty for none.
    void SetIgnoring(const QString& text);

    void LayoutCaptions();
    // Places, colours and shows the values (input.Rows is filled in here from the labels' texts).
    void LayoutValues(THeaderInput input, const QPalette& palette);

    // What the header shows, as the printed page repeats it.
    TPrintHeader Shown() const;
    // Whether the values are shown (a pair has been opened).
    bool ValuesShown() const;

Q_SIGNALS:
    void FileClicked(int file); // 1 or 2

private:
    struct TRow {
        QLabel* First;
        QLabel* Separator;
        QLabel* Second;
        int Y;
    };
    std::array<TRow, 3> Rows() const;

    QLabel* lab_files = nullptr;
    QLabel* lab_modified = nullptr;
    QLabel* lab_size = nullptr;
    TClickLabel* lab_file_1 = nullptr;
    QLabel* lab_file_sep = nullptr;
    TClickLabel* lab_file_2 = nullptr;
    QLabel* lab_date_1 = nullptr;
    QLabel* lab_date_sep = nullptr;
    QLabel* lab_date_2 = nullptr;
    QLabel* lab_size_1 = nullptr;
    QLabel* lab_size_sep = nullptr;
    QLabel* lab_size_2 = nullptr;
    QLabel* lab_ignoring = nullptr;
};
