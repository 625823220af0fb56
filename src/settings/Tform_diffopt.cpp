/*
 * Builds and runs the options dialog. CreateControls places every control at design coordinates in
 * a TDesignLayout, which scales them all at once, and FitIntoScreen makes the upper part scroll
 * when the screen is too short. FormCreate then loads the controls from the settings record and
 * the comparison component, and copies the fonts and colours into FWorking, which the colour and
 * font buttons edit through PickerDialogs(). ShowChoices repaints the buttons' swatches and tool
 * tips after each change. Only but_okClick writes back: plain options to the settings, comparison
 * options to the component, then FWorking's fonts and colours.
 */
#include "Tform_diffopt.h"

#include "BusyState.h"
#include "CompareOptionItems.h"
#include "DiffTypes.h"
#include "HelpContexts.h"
#include "ScreenScale.h"
#include "SettingsStore.h"
#include "StandardDialogs.h"
#include "TDesignLayout.h"
#include "THelpSystem.h"
#include "TKELFileDiff.h"
#include "TNumberBox.h"
#include "TPickerDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using S = TViewSettings;

// Design top of the button panel, below the Comparison group.
constexpr int PanelTop = 485;

// The Add helpers fix the heights (labels 13, check boxes 17, number boxes 50 by 21, buttons 25
// design pixels) and parent each control; the layout places them only when Apply runs at the end
// of CreateControls.
QLabel* AddLabel(TDesignLayout& layout, QWidget* parent, const QString& text, int left, int top,
                 int width) {
    auto* label = new QLabel(text, parent);
    layout.Add(label, left, top, width, 13);
    return label;
}

QCheckBox* AddCheckBox(TDesignLayout& layout, QWidget* parent, const char* name,
                       const QString& text, int left, int top, int width) {
    auto* box = new QCheckBox(text, parent);
    // The object name is what findChild looks a control up by.
    box->setObjectName(QString::fromLatin1(name));
    layout.Add(box, left, top, width, 17);
    return box;
}

TNumberBox* AddNumberBox(TDesignLayout& layout, QWidget* parent, const char* name, int minimum,
                         int left, int top) {
    // The minimum makes the box raise any smaller value to it: 0 for the wrap column, 1 for
    // context lines and dump width.
    auto* box = new TNumberBox(minimum, parent);
    box->setObjectName(QString::fromLatin1(name));
    layout.Add(box, left, top, 50, 21);
    return box;
}

QPushButton* AddButton(TDesignLayout& layout, QWidget* parent, const QString& name,
                       const QString& text, int left, int top, int width) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Without this a focused push button becomes the dialog's default, and Enter on a colour
    // button would press it instead of OK.
    button->setAutoDefault(false);
    layout.Add(button, left, top, width, 25);
    return button;
}

// One row of colour buttons on a fonts page: what it edits on the screen and on paper.
struct TColourRow {
    // Label text and its design position; Top is where the row's buttons sit, a few pixels above
    // the label (54 against 48 for the main row) so the texts line up.
    const char* Label;
    int LabelLeft;
    int LabelTop;
    int Top;
    // Appended to the buttons' object names: "" gives "but_background_colour", "_c" gives
    // "but_background_colour_c".
    const char* Suffix;
    // Member pointers into the settings record, so one table serves both the screen page and the
    // printer page.
    Colour S::*Background;
    Colour S::*Font;
    Colour S::*PrtBackground;
    Colour S::*PrtFont;
    // The stronger background of the differing characters in such a row; only changed rows
    // have one.
    Colour S::*Inline = nullptr;
    Colour S::*PrtInline = nullptr;
};

// Rows are 32 design pixels apart; only the changed-text row names in-line fields, the others
// leave them nullptr.
const std::array<TColourRow, 4> ColourRows = {{
    {"Main text", 50, 54, 48, "", &S::BackgroundColour, &S::FontColour, &S::PrtBackgroundColour,
     &S::PrtFontColour},
    {"Changed text", 30, 86, 80, "_c", &S::BackgroundColourC, &S::FontColourC,
     &S::PrtBackgroundColourC, &S::PrtFontColourC, &S::BackgroundColourInline,
     &S::PrtBackgroundColourInline},
    {"Text only in file 1", 14, 118, 112, "_1", &S::BackgroundColour1, &S::FontColour1,
     &S::PrtBackgroundColour1, &S::PrtFontColour1},
    {"Text only in file 2", 14, 150, 144, "_2", &S::BackgroundColour2, &S::FontColour2,
     &S::PrtBackgroundColour2, &S::PrtFontColour2},
}};

// The fonts and colours the dialog edits through its working copies.
void CopyFontsAndColours(const S& from, S& to) {
    // The same fields are copied whichever way it runs: FormCreate copies settings into the
    // working record, OK copies them back.
    to.ProportionalFontName = from.ProportionalFontName;
    to.ProportionalFontSize = from.ProportionalFontSize;
    to.FixedFontName = from.FixedFontName;
    to.FixedFontSize = from.FixedFontSize;
    for (const TColourRow& row : ColourRows) {
        to.*row.Background = from.*row.Background;
        to.*row.Font = from.*row.Font;
        // Rows without an in-line colour are skipped.
        if (row.Inline != nullptr)
            to.*row.Inline = from.*row.Inline;
    }
    to.PrtProportionalFontName = from.PrtProportionalFontName;
    to.PrtProportionalFontSize = from.PrtProportionalFontSize;
    to.PrtFixedFontName = from.PrtFixedFontName;
    to.PrtFixedFontSize = from.PrtFixedFontSize;
    for (const TColourRow& row : ColourRows) {
        to.*row.PrtBackground = from.*row.PrtBackground;
        to.*row.PrtFont = from.*row.PrtFont;
        if (row.PrtInline != nullptr)
            to.*row.PrtInline = from.*row.PrtInline;
    }
}

// The in-line colour that goes with a row's background, or nullptr.
Colour S::*InlineColourOf(Colour S::*background) {
    // Screen and printer backgrounds are both searched, so either page's changed-row background
    // finds its own in-line colour; any other field, the in-line ones included, gives nullptr.
    for (const TColourRow& row : ColourRows) {
        if (row.Inline != nullptr && background == row.Background)
            return row.Inline;
        if (row.PrtInline != nullptr && background == row.PrtBackground)
            return row.PrtInline;
    }
    return nullptr;
}

int BaseItem(TBinaryBase base) {
    // Item 0 is Hex and item 1 Decimal, the order CreateControls adds them in; any base other than
    // decimal shows as Hex.
    return base == TBinaryBase::bbDecimal ? 1 : 0;
}

TBinaryBase BaseOfItem(int item) {
    // Any index but 1, including -1 for no selection, reads as hex.
    return item == 1 ? TBinaryBase::bbDecimal : TBinaryBase::bbHex;
}

} // namespace

Tform_diffopt::Tform_diffopt(TViewSettings& settings, TKELFileDiff& diff, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FSettings(settings), FDiff(diff) {
    setObjectName(QStringLiteral("form_diffopt"));
    setWindowTitle(QStringLiteral("Options"));
    // Controls must exist before FormCreate fills them, and centring uses rect(), which has the
    // dialog's fixed size only after CreateControls.
    CreateControls();
    InstallHelpKey(this, HelpContext::Options);
    // With no primary screen the dialog is not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

int Tform_diffopt::Scaled(int designPixels) const {
    return ScaleForDpi(designPixels, FLayoutDotsPerInch);
}

const TViewSettings& Tform_diffopt::Working() const {
    return FWorking;
}

void Tform_diffopt::CreateControls() {
    TDesignLayout layout;
    check_first_diff =
        AddCheckBox(layout, this, "check_first_diff",
                    QStringLiteral("&Go to first difference on file open"), 16, 8, 185);
    check_expand_tabs =
        AddCheckBox(layout, this, "check_expand_tabs", QStringLiteral("Expand tabs"), 296, 8, 97);
    // 280 wide rather than 281, so that it ends where the wrap column box starts.
    check_word_documents = AddCheckBox(
        layout, this, "check_word_documents",
        QStringLiteral("Convert MS Word documents to text and wrap lines to"), 16, 32, 280);
    // The wrap column box's own minimum is 0.
    edit_word_documents_wrap_col =
        AddNumberBox(layout, this, "edit_word_documents_wrap_col", 0, 296, 30);
    AddLabel(layout, this, QStringLiteral("columns"), 360, 34, 45);
    check_graphic_view =
        AddCheckBox(layout, this, "check_graphic_view",
                    QStringLiteral("Show graphics files as side by side pictures"), 16, 56, 225);

    // Labels are as wide as the room before the control they name.
    // Each label names its box for screen readers too.
    QLabel* label = AddLabel(layout, this, QStringLiteral("No context lines"), 51, 92, 89);
    edit_context_lines = AddNumberBox(layout, this, "edit_context_lines", 1, 144, 88);
    label->setBuddy(edit_context_lines);
    label = AddLabel(layout, this, QStringLiteral("Binary diff byte columns"), 16, 124, 124);
    edit_binary_dump_width = AddNumberBox(layout, this, "edit_binary_dump_width", 1, 144, 120);
    label->setBuddy(edit_binary_dump_width);
    label = AddLabel(layout, this, QStringLiteral("Binary diff number base"), 16, 156, 124);
    combo_binary_base = new QComboBox(this);
    combo_binary_base->setObjectName(QStringLiteral("combo_binary_base"));
    // This order must match BaseItem and BaseOfItem.
    combo_binary_base->addItems({QStringLiteral("Hex"), QStringLiteral("Decimal")});
    combo_binary_base->setMaxVisibleItems(30);
    layout.Add(combo_binary_base, 144, 152, 145, 21);
    label->setBuddy(combo_binary_base);

    pc_fonts = new QTabWidget(this);
    pc_fonts->setObjectName(QStringLiteral("pc_fonts"));
    // The tab pages span design rows 184 to 393; the Comparison group starts at 397.
    layout.Add(pc_fonts, 0, 184, 413, 209);
    // Pages are made without a parent; addTab gives them the tab widget as parent.
    tab_screen = new QWidget;
    tab_screen->setObjectName(QStringLiteral("tab_screen"));
    CreateFontsPage(layout, tab_screen, false);
    pc_fonts->addTab(tab_screen, QStringLiteral("Screen"));
    tab_printer = new QWidget;
    tab_printer->setObjectName(QStringLiteral("tab_printer"));
    CreateFontsPage(layout, tab_printer, true);
    pc_fonts->addTab(tab_printer, QStringLiteral("Printer"));
    // The dialog opens on the Screen page.
    pc_fonts->setCurrentWidget(tab_screen);

    CreateComparisonGroup(layout);

    // The buttons sit on their own panel so FitIntoScreen can keep them out of the scrolling part.
    auto* panel = new QWidget(this);
    layout.Add(panel, 0, PanelTop, 413, 41);
    but_ok = AddButton(layout, panel, QStringLiteral("but_ok"), QStringLiteral("&OK"), 168, 8, 75);
    but_ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    // Enter presses OK; number boxes apply their minimum on Enter before this.
    but_ok->setDefault(true);
    but_cancel = AddButton(layout, panel, QStringLiteral("but_cancel"), QStringLiteral("&Cancel"),
                           248, 8, 75);
    but_help =
        AddButton(layout, panel, QStringLiteral("but_help"), QStringLiteral("&Help"), 328, 8, 75);
    but_help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    connect(but_ok, &QPushButton::clicked, this, &Tform_diffopt::but_okClick);
    // Cancel only rejects; nothing has been written to the holders yet.
    connect(but_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(but_help, &QPushButton::clicked, this, &Tform_diffopt::but_helpClick);

    // Chosen only after every control is in the layout; Apply then places them all with it.
    FLayoutDotsPerInch = layout.FittingDotsPerInch();
    layout.Apply(FLayoutDotsPerInch);
    // 413 by 526 design pixels (PanelTop + 41), set before FitIntoScreen, which compares height()
    // with the screen.
    setFixedSize(Scaled(413), Scaled(PanelTop + 41));
    FitIntoScreen(panel);
}

// A screen small in logical pixels (a laptop at a scale factor of 2) can be shorter than the
// dialog. Then everything above the buttons scrolls, and the buttons stay at the bottom, so OK
// and Cancel are always within reach.
void Tform_diffopt::FitIntoScreen(QWidget* panel) {
    // The parent's screen is used so that the dialog fits the screen the main window is on.
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    if (screen == nullptr)
        return;
    // Before the first show the frame's size is not known; the title bar is allowed for.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int room = screen->availableGeometry().height() - titleBar;
    // When the dialog fits, nothing changes.
    if (height() <= room)
        return;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("options_content"));
    for (QObject* child : children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Child windows are left alone, as they are not drawn inside the dialog.
        if (control != nullptr && control != panel && !control->isWindow())
            control->setParent(content); // keeps its geometry within the content
    }
    // Content height is the panel's top, that is everything above the buttons.
    content->setFixedSize(width(), panel->y());
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("options_scroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidget(content);
    // At least Scaled(41) high even on a tiny screen; e.g. room 700 and a 62-pixel panel give 638.
    const int scrollerHeight = std::max(room - panel->height(), Scaled(41));
    // Widened by the scroll bar so the content keeps its full width, as the horizontal bar is off.
    const int scrollerWidth = width() + scroller->verticalScrollBar()->sizeHint().width();
    scroller->setGeometry(0, 0, scrollerWidth, scrollerHeight);
    // The panel moves right by the same amount so the buttons keep their place at the right edge,
    // and moves up to sit just below the scroll area.
    panel->move(panel->x() + scrollerWidth - width(), scrollerHeight);
    // With the example above the dialog becomes 638 + 62 = 700 high, exactly the room.
    setFixedSize(scrollerWidth, scrollerHeight + panel->height());
}

// What text comparisons ignore, two columns of check boxes below the fonts and colours.
void Tform_diffopt::CreateComparisonGroup(TDesignLayout& layout) {
    group_comparison = new QGroupBox(QStringLiteral("Comparison"), this);
    group_comparison->setObjectName(QStringLiteral("group_comparison"));
    layout.Add(group_comparison, 8, 397, 397, 82);
    const auto& items = CompareOptionItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TCompareOptionItem& item = items[i];
        // The first three items go in the left column at x 10 and the rest at x 206; rows are 20
        // apart from 20, so item 4 lands at 40 in the right column.
        const bool left = i < 3;
        const int top = 20 + 20 * static_cast<int>(left ? i : i - 3);
        const std::string name = std::string("check_") + item.Name;
        QCheckBox* box = AddCheckBox(layout, group_comparison, name.c_str(),
                                     QString::fromLatin1(item.CheckCaption), left ? 10 : 206, top,
                                     left ? 190 : 180);
        // Each box is paired with its field so FormCreate and OK read and write through the same
        // list.
        FIgnoreChecks.emplace_back(box, item.Field);
    }
}

// Both pages look alike; the printer page's buttons are named "but_prt_..." and edit the "Prt"
// values of the same rows.
void Tform_diffopt::CreateFontsPage(TDesignLayout& layout, QWidget* page, bool printer) {
    const QString prefix = printer ? QStringLiteral("but_prt_") : QStringLiteral("but_");
    constexpr int buttonsLeft = 112;
    constexpr int labelGap = 4;
    // The label fills the room left of the buttons: 112 - 67 - 4 = 41.
    AddLabel(layout, page, QStringLiteral("Fonts"), 67, 14, buttonsLeft - 67 - labelGap);
    QPushButton* pfont = AddButton(layout, page, prefix + QStringLiteral("pfont"),
                                   QStringLiteral("Proportional font"), buttonsLeft, 8, 105);
    QPushButton* ffont = AddButton(layout, page, prefix + QStringLiteral("ffont"),
                                   QStringLiteral("Fixed font"), 240, 8, 73);
    if (printer) {
        // These pairs feed the tool tips in ShowChoices; the clicks below pass the same fields.
        FFontButtons.emplace_back(pfont, &S::PrtProportionalFontName, &S::PrtProportionalFontSize);
        FFontButtons.emplace_back(ffont, &S::PrtFixedFontName, &S::PrtFixedFontSize);
    } else {
        FFontButtons.emplace_back(pfont, &S::ProportionalFontName, &S::ProportionalFontSize);
        FFontButtons.emplace_back(ffont, &S::FixedFontName, &S::FixedFontSize);
    }
    if (printer) {
        connect(pfont, &QPushButton::clicked, this, [this] {
            // The proportional button lists every face; the fixed one lists fixed-pitch faces
            // only.
            FontButtonClick(&S::PrtProportionalFontName, &S::PrtProportionalFontSize, false);
        });
        connect(ffont, &QPushButton::clicked, this,
                [this] { FontButtonClick(&S::PrtFixedFontName, &S::PrtFixedFontSize, true); });
    } else {
        connect(pfont, &QPushButton::clicked, this, [this] {
            FontButtonClick(&S::ProportionalFontName, &S::ProportionalFontSize, false);
        });
        connect(ffont, &QPushButton::clicked, this,
                [this] { FontButtonClick(&S::FixedFontName, &S::FixedFontSize, true); });
    }

    for (const TColourRow& row : ColourRows) {
        const QString suffix = QString::fromLatin1(row.Suffix);
        // Label width is the room up to the buttons, e.g. 112 - 50 - 4 = 58 for the main row.
        AddLabel(layout, page, QString::fromLatin1(row.Label), row.LabelLeft, row.LabelTop,
                 buttonsLeft - row.LabelLeft - labelGap);
        QPushButton* background =
            AddButton(layout, page, prefix + QStringLiteral("background_colour") + suffix,
                      QStringLiteral("Background color"), buttonsLeft, row.Top, 105);
        QPushButton* font = AddButton(layout, page, prefix + QStringLiteral("font_colour") + suffix,
                                      QStringLiteral("Font color"), 240, row.Top, 75);
        // The printer page edits the Prt fields of the same row.
        Colour S::*backgroundField = printer ? row.PrtBackground : row.Background;
        Colour S::*fontField = printer ? row.PrtFont : row.Font;
        FColourButtons.emplace_back(background, backgroundField);
        FColourButtons.emplace_back(font, fontField);
        // Each lambda captures its member pointer by value, so every button keeps its own field
        // after the loop moves on.
        connect(background, &QPushButton::clicked, this,
                [this, backgroundField] { ColourButtonClick(backgroundField); });
        connect(font, &QPushButton::clicked, this,
                [this, fontField] { ColourButtonClick(fontField); });
        Colour S::*inlineField = printer ? row.PrtInline : row.Inline;
        // Only the changed-text row gets a third button; its name needs no suffix because no other
        // row on the page has one.
        if (inlineField == nullptr)
            continue;
        QPushButton* strong =
            AddButton(layout, page, prefix + QStringLiteral("background_colour_inline"),
                      QStringLiteral("In-line color"), 319, row.Top, 82);
        FColourButtons.emplace_back(strong, inlineField);
        connect(strong, &QPushButton::clicked, this,
                [this, inlineField] { ColourButtonClick(inlineField); });
    }
}

void Tform_diffopt::FormCreate() {
    check_first_diff->setChecked(FSettings.FirstDiff);
    check_expand_tabs->setChecked(FSettings.ExpandTabs);
    check_word_documents->setChecked(FSettings.WordDocuments);
    // SetValue raises stored values below a box's minimum, so a stored 0 context lines shows as 1.
    edit_word_documents_wrap_col->SetValue(FSettings.WordDocumentsWrapCol);
    check_graphic_view->setChecked(FSettings.GraphicView);

    // These come from the comparison component, not from the settings record.
    edit_context_lines->SetValue(FDiff.ContextLines());
    edit_binary_dump_width->SetValue(FDiff.BinaryDumpWidth());
    combo_binary_base->setCurrentIndex(BaseItem(FDiff.BinaryBase()));
    for (const auto& [box, field] : FIgnoreChecks)
        box->setChecked(FDiff.CompareOptions().*field);

    // The working copy starts from the settings; until OK, the buttons change only this copy.
    CopyFontsAndColours(FSettings, FWorking);
    ShowChoices();
}

void Tform_diffopt::ShowChoices() {
    // Swatches are two thirds of the font's line height, at least 1: a height of 15 gives 10.
    const int side = std::max(1, fontMetrics().height() * 2 / 3);
    for (const auto& [button, field] : FColourButtons) {
        // The stored colour is resolved against the dialog's palette before painting.
        const QColor colour = ResolveColour(FWorking.*field, palette());
        QPixmap swatch(side, side);
        swatch.fill(colour);
        QPainter frame(&swatch);
        frame.setPen(palette().color(QPalette::WindowText));
        // The frame in the text colour, drawn at side - 1 to stay inside the pixmap, keeps a
        // swatch visible when it matches the button face.
        frame.drawRect(0, 0, side - 1, side - 1);
        button->setIcon(QIcon(swatch));
        button->setIconSize(QSize(side, side));
        button->setToolTip(colour.name());
    }
    // E.g. "Courier New, 10 pt".
    for (const auto& [button, name, size] : FFontButtons)
        button->setToolTip(FWorking.*name + QStringLiteral(", ") + QString::number(FWorking.*size) +
                           QStringLiteral(" pt"));
}

bool Tform_diffopt::ComparisonOptionsChanged() const {
    // Compares the boxes and combo with the component's current values, so it must run before OK
    // writes the new ones.
    return edit_context_lines->Value() != FDiff.ContextLines() ||
           edit_binary_dump_width->Value() != FDiff.BinaryDumpWidth() ||
           combo_binary_base->currentIndex() != static_cast<int>(FDiff.BinaryBase());
}

void Tform_diffopt::but_okClick() {
    // A click on OK takes the focus from a number box, which applies its minimum; OK reached by
    // the keyboard gets the same.
    edit_word_documents_wrap_col->ApplyMinimum();
    edit_context_lines->ApplyMinimum();
    edit_binary_dump_width->ApplyMinimum();

    // Plain options go straight into the settings record.
    FSettings.FirstDiff = check_first_diff->isChecked();
    FSettings.ExpandTabs = check_expand_tabs->isChecked();
    FSettings.WordDocuments = check_word_documents->isChecked();
    FSettings.WordDocumentsWrapCol = edit_word_documents_wrap_col->Value();
    FSettings.GraphicView = check_graphic_view->isChecked();

    // These shape the result lists, so the comparison on the screen keeps the old ones.
    if (ComparisonOptionsChanged())
        ShowInformation(
            QStringLiteral(
                "Some of these changes will not take effect until you open another file"),
            HelpContext::None, false);

    // Written only after ComparisonOptionsChanged has looked at the old values.
    FDiff.SetContextLines(edit_context_lines->Value());
    FDiff.SetBinaryDumpWidth(edit_binary_dump_width->Value());
    FDiff.SetBinaryBase(BaseOfItem(combo_binary_base->currentIndex()));
    // The window compares the pair on the screen again when these change.
    TCompareOptions ignored = FDiff.CompareOptions();
    for (const auto& [box, field] : FIgnoreChecks)
        ignored.*field = box->isChecked();
    FDiff.SetCompareOptions(ignored);

    // Fonts and colours go back last; accept then closes with Accepted.
    CopyFontsAndColours(FWorking, FSettings);
    accept();
}

void Tform_diffopt::but_helpClick() {
    ShowHelpContext(HelpContext::Options);
}

// A new changed-row background takes the in-line colour along while that is still the old
// background darkened one step (as it is by default); a colour the user chose stays.
void Tform_diffopt::ColourButtonClick(Colour TViewSettings::*field) {
    // Cancelling the picker leaves the working copy as it was.
    const std::optional<Colour> chosen = PickerDialogs().PickColour(this, FWorking.*field);
    if (!chosen)
        return;
    // The test runs before the field is overwritten, as it needs the old background: with
    // background X and in-line DarkenColour(X, 1), choosing Y sets the in-line colour to
    // DarkenColour(Y, 1).
    if (Colour S::*strong = InlineColourOf(field);
        strong != nullptr && FWorking.*strong == DarkenColour(FWorking.*field, 1, palette()))
        FWorking.*strong = DarkenColour(*chosen, 1, palette());
    FWorking.*field = *chosen;
    ShowChoices();
}

void Tform_diffopt::FontButtonClick(QString TViewSettings::*name, int TViewSettings::*size,
                                    bool fixedPitchOnly) {
    const TFontChoice current{FWorking.*name, FWorking.*size};
    const std::optional<TFontChoice> chosen =
        PickerDialogs().PickFont(this, current, fixedPitchOnly);
    if (!chosen)
        return;
    FWorking.*name = chosen->Name;
    FWorking.*size = chosen->Size;
    ShowChoices();
}

bool ShowOptionsDialog(QWidget* parent, TViewSettings& settings, TKELFileDiff& diff) {
    // The dialog lives on the stack and is destroyed when this returns.
    Tform_diffopt dialog(settings, diff, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ExecuteOptionsCommand(QWidget* parent, const TViewChoices& choices, TViewSettings& settings,
                           TKELFileDiff& diff) {
    // While busy the dialog is not even shown.
    if (IsBusy())
        return false;
    // Cancel means nothing to save and nothing to redraw.
    if (!ShowOptionsDialog(parent, settings, diff))
        return false;
    // Saved only after OK has written the new values into the holders.
    SaveSettings(choices, diff, settings);
    return true;
}
