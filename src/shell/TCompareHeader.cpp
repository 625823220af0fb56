/*
 * Creates the fixed captions and three rows of value labels (first, separator, second) as children
 * of the header. The value labels stay hidden until LayoutValues places them. Rows() groups each
 * row's labels with its design Y, so the constructor, LayoutValues and Shown all walk the rows the
 * same way. The setters change texts only. LayoutValues must run after them, because it measures
 * the labels' size hints, hands them to LayoutHeader and applies the places and colours it
 * returns.
 */
#include "TCompareHeader.h"

#include "ScreenScale.h"
#include "TClickLabel.h"

#include <QLabel>

#include <algorithm>

namespace {

// Design sizes at 96 pixels per inch, in the top panel's coordinates.
constexpr int CaptionX = 8;
constexpr int ValueX = 64;
constexpr int FilesRowY = 31;
constexpr int ModifiedRowY = 48;
constexpr int SizeRowY = 65;

int s(int pixels) {
    return ScaleForScreen(pixels);
}

// Only the text colour changes, on a copy of the label's palette, so the other roles keep their
// inherited values.
void SetLabelColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The separator width is its current geometry, so the header must already be laid out for a
// printed row to match the screen.
TPrintHeaderRow ShownRow(const QLabel* first, const QLabel* separator, const QLabel* second) {
    return {first->text(), separator->text(), second->text(), separator->width()};
}

} // namespace

TCompareHeader::TCompareHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("header"));
    // Every label is a child of the header, so Qt frees it with the header.
    const auto makeLabel = [this](const char* name, const QString& text = QString()) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    lab_files = makeLabel("lab_files", QStringLiteral("Files"));
    lab_modified = makeLabel("lab_modified", QStringLiteral("Modified"));
    lab_size = makeLabel("lab_size", QStringLiteral("Size"));

    const auto makeFileLabel = [this](const char* name, int file) {
        auto* label = new TClickLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
        label->setCursor(Qt::PointingHandCursor);
        label->setTextFormat(Qt::PlainText);
        // Each label captures its own number, so a click emits FileClicked(1) or FileClicked(2)
        // according to which name was clicked.
        connect(label, &TClickLabel::Clicked, this, [this, file] { Q_EMIT FileClicked(file); });
        return label;
    };
    lab_file_1 = makeFileLabel("lab_file_1", 1);
    lab_file_2 = makeFileLabel("lab_file_2", 2);

    lab_file_sep = makeLabel("lab_file_sep");
    lab_date_1 = makeLabel("lab_date_1");
    lab_date_sep = makeLabel("lab_date_sep");
    lab_date_2 = makeLabel("lab_date_2");
    lab_size_1 = makeLabel("lab_size_1");
    lab_size_sep = makeLabel("lab_size_sep");
    lab_size_2 = makeLabel("lab_size_2");
    lab_ignoring = makeLabel("lab_ignoring");
    lab_ignoring->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Two comment lines the window keeps empty and hidden.
    for (const char* name : {"lab_comment_1", "lab_comment_2"})
        makeLabel(name)->hide();

    // Values and separators appear once a pair has been opened.
    for (const TRow& row : Rows()) {
        // Separators are bold. All three labels of a row start hidden; LayoutValues shows them,
        // and ValuesShown reports that.
        QFont font = row.Separator->font();
        font.setBold(true);
        row.Separator->setFont(font);
        for (QLabel* value : {row.First, row.Separator, row.Second})
            value->hide();
    }
}

std::array<TCompareHeader::TRow, 3> TCompareHeader::Rows() const {
    // The order is files, modified, size. LayoutValues relies on input.Rows and layout.Rows
    // following this same order.
    return {{{lab_file_1, lab_file_sep, lab_file_2, FilesRowY},
             {lab_date_1, lab_date_sep, lab_date_2, ModifiedRowY},
             {lab_size_1, lab_size_sep, lab_size_2, SizeRowY}}};
}

void TCompareHeader::SetNames(const QString& first, const QString& second, const QString& path1,
                              const QString& path2) {
    lab_file_1->setText(first);
    lab_file_2->setText(second);
    lab_file_1->setToolTip(path1);
    lab_file_2->setToolTip(path2);
}

void TCompareHeader::SetFileSeparator(const QString& separator) {
    lab_file_sep->setText(separator);
}

void TCompareHeader::SetDates(const QString& date1, const QString& separator,
                              const QString& date2) {
    lab_date_1->setText(date1);
    lab_date_sep->setText(separator);
    lab_date_2->setText(date2);
}

void TCompareHeader::SetSizes(const QString& size1, const QString& separator,
                              const QString& size2) {
    lab_size_1->setText(size1);
    lab_size_sep->setText(separator);
    lab_size_2->setText(size2);
}

void TCompareHeader::SetIgnoring(const QString& text) {
    lab_ignoring->setText(text);
}

void TCompareHeader::LayoutCaptions() {
    // Row height is the spacing between two rows: 48 - 31 = 17 design pixels, then scaled.
    const int rowHeight = s(ModifiedRowY - FilesRowY);
    const std::pair<QLabel*, int> captions[] = {
        {lab_files, FilesRowY}, {lab_modified, ModifiedRowY}, {lab_size, SizeRowY}};
    // Each caption is ValueX - CaptionX = 56 design pixels wide, so it ends where the values
    // begin.
    for (const auto& [label, y] : captions)
        label->setGeometry(s(CaptionX), s(y), s(ValueX - CaptionX), rowHeight);
}

void TCompareHeader::LayoutValues(THeaderInput input, const QPalette& palette) {
    const int rowHeight = s(ModifiedRowY - FilesRowY);
    const std::array<TRow, 3> rows = Rows();
    // Widths come from the size hints of the current texts, so the setters must run before this.
    for (std::size_t i = 0; i < rows.size(); ++i)
        input.Rows.at(i) = {s(ValueX), rows.at(i).First->sizeHint().width(),
                            rows.at(i).Separator->sizeHint().width()};
    const THeaderLayout layout = LayoutHeader(input, palette);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TRow& row = rows.at(i);
        const THeaderRowPlace& place = layout.Rows.at(i);
        SetLabelColour(row.First, layout.FirstColour);
        SetLabelColour(row.Second, layout.SecondColour);
        // A negative width from the layout is clamped to zero.
        row.First->setGeometry(s(ValueX), s(row.Y), std::max(0, place.FirstWidth), rowHeight);
        row.Separator->setGeometry(place.SeparatorLeft, s(row.Y), row.Separator->sizeHint().width(),
                                   rowHeight);
        // The second value runs to the right edge minus the caption margin. For example, at 96 dpi
        // with width 600 and SecondLeft 300: 600 - 300 - 8 = 292.
        row.Second->setGeometry(place.SecondLeft, s(row.Y),
                                std::max(0, width() - place.SecondLeft - s(CaptionX)), rowHeight);
        row.First->show();
        row.Separator->show();
        row.Second->show();
    }
    // At the right end of the sizes row, which holds only two short numbers.
    lab_ignoring->setGeometry(s(ValueX), s(SizeRowY), width() - s(ValueX + CaptionX), rowHeight);
    // It overlaps the sizes row's values, so it is raised to be drawn above them.
    lab_ignoring->raise();
}

// Uses the full label texts rather than the elided drawing, so a long name is printed whole.
TPrintHeader TCompareHeader::Shown() const {
    TPrintHeader header;
    header.Files = ShownRow(lab_file_1, lab_file_sep, lab_file_2);
    header.Modified = ShownRow(lab_date_1, lab_date_sep, lab_date_2);
    header.Size = ShownRow(lab_size_1, lab_size_sep, lab_size_2);
    header.Ignoring = lab_ignoring->text();
    return header;
}

bool TCompareHeader::ValuesShown() const {
    // Visibility is checked relative to the parent, so the answer holds even while the window
    // itself is still hidden.
    return lab_file_1->isVisibleTo(parentWidget());
}
