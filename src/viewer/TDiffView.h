#pragma once

#include "CommandStates.h"
#include "DrawComparison.h"
#include "TDisplayModel.h"
#include "TScrollBarModel.h"
#include "TViewChoices.h"
#include "TViewSettings.h"
#include "TViewState.h"

#include "TKELFileDiff.h"

#include <QPalette>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCanvas;
class TInlineCache;

// The status bar texts for the cursor row. Panel0Width is the width panel 0 gets.
struct TCursorStatus {
    int Panel0Width = 0;
    QString Panel0;
    QString Panel1;

    friend bool operator==(const TCursorStatus&, const TCursorStatus&) = default;
};

// Where the text area lies in the window's client area: below the header panel, above the bottom
// panel, left of the vertical scroll bar.
struct TTextAreaGeometry {
    int PanelTopHeight = 0;
    int PanelTopWidth = 0;
    int AreaHeight = 0;     // client height less both panels
    int ScrollBarWidth = 0; // the vertical scroll bar's
};

// Everything the main window does with a comparison on screen, without the window: the rows drawn,
// the cursor, the scroll bars, the keys, wheel and mouse, next and previous difference, find, and
// the view commands. The window owns one, forwards its events to it and applies what it reports
// through the On... hooks; all positions are in the window's client coordinates.
//
// Drawing happens in two passes over the same rows: RedrawView lays the rows out on a measuring
// canvas (so rows per page, last row and the scroll ranges are known at once) and asks for a
// repaint; Paint draws them on the window's canvas in the paint event, the cursor frame last.
class TDiffView {
public:
    TDiffView(TKELFileDiff& diff, const TViewSettings& settings, TCanvas& measuringCanvas);
    ~TDiffView();
    TDiffView(const TDiffView&) = delete;
    TDiffView& operator=(const TDiffView&) = delete;

    // Hooks for the window.
    std::function<void()> OnRepaint;                    // the text area needs painting
    std::function<void(const QRect&)> OnRepaintRect;    // a part of it (the cursor frame)
    std::function<void(const TCursorStatus&)> OnStatus; // the cursor row's line numbers
    std::function<void()> OnScrollBars;                 // range, page or position changed
    std::function<void(const TCommandStates&)> OnCommandStates;
    std::function<void()> OnLayoutHeader; // place and colour the header labels
    std::function<void()> OnViewChoices;  // checked states of the view commands

    // What the window tells the view.
    void SetPairOpened(bool opened) { FPairOpened = opened; }
    void SetPictureShown(bool shown) { FPictureShown = shown; }
    void SetPalette(const QPalette& palette) { FPalette = palette; }
    void SetScreenDotsPerInch(double dpi) { FScreenDotsPerInch = dpi; }
    void SetGeometry(const TTextAreaGeometry& geometry) { FGeometry = geometry; }

    // State, for the window and the tests.
    const TViewState& State() const { return FState; }
    TViewState& State() { return FState; }
    const TViewChoices& Choices() const { return FChoices; }
    TViewChoices& Choices() { return FChoices; }
    const TDisplayModel& Model() const { return FModel; }
    const TScrollBarModel& VerticalBar() const { return FVBar; }
    const TScrollBarModel& HorizontalBar() const { return FHBar; }
    QRect TextArea() const;
    TDrawRequest ScreenRequest() const;
    TCommandStates CommandStates() const;
    TCursorStatus CursorStatus() const;
    QRect CursorFrameRect(int row);

    // Drawing.
    void RedrawView(int topRow);
    // The window's paint event: the rows, then the cursor frame; with nothing to show (no pair,
    // no result yet, a comparison running) the cleared text area. A picture comparison paints
    // itself.
    void Paint(TCanvas& canvas);
    // Fills the text area with BackgroundColour.
    void ClearTextArea(TCanvas& canvas) const;
    void DrawCursorRow();
    bool KeepCursorInView(); // true when the cursor moved
    void UpdateCommandStates();
    void FormResize(int areaWidth, const TTextAreaGeometry& geometry);

    // Scroll bars: the user moved one (the window's valueChanged), or the view moves one itself.
    void ScrollBarMoved(bool vertical, int position);
    void sb_vChange();

    // Input. Keys are Qt::Key values; only Ctrl counts among the modifiers.
    bool FormKeyDown(int key, bool ctrl);
    bool FormMouseWheel(bool ctrl, int delta);
    void FormMouseDown(int y);

    // Navigation commands and search.
    void act_next_diffExecute();
    void act_prev_diffExecute();
    void FindDialogFind(const QString& text, bool down, bool matchCase);
    void act_find_nextExecute() { FindFromCursor(); }
    void FindFromCursor();
    bool RowMatches(int row) const;

    // View commands.
    void act_both_diffExecute() { ChooseView(TViewKind::vkBoth); }
    void act_combined_diffExecute() { ChooseView(TViewKind::vkCombined); }
    void act_diff_fullExecute() { ChooseDisplayMode(TDisplayMode::dmFull); }
    void act_diff_contextExecute() { ChooseDisplayMode(TDisplayMode::dmContext); }
    void act_diff_onlyExecute() { ChooseDisplayMode(TDisplayMode::dmDiffOnly); }
    void act_line_nosExecute() { ToggleChoice(&TViewChoices::ToggleLineNos); }
    void act_inline_diffExecute() { ToggleChoice(&TViewChoices::ToggleInlineDiff); }
    void act_proportional_fontExecute() { ChooseFont(true); }
    void act_fixed_fontExecute() { ChooseFont(false); }

    // After a successful comparison: a binary result switches to the fixed font, the cursor goes
    // to row 0, the view is drawn and the commands updated.
    void ShowComparisonResult();
    // Then, outside the busy state: to the first difference when FirstDiff asks for it and row 0
    // is not already part of one.
    void GoToFirstDifference();

private:
    void ChooseView(TViewKind view);
    void ChooseDisplayMode(TDisplayMode mode);
    void ChooseFont(bool proportional);
    void ToggleChoice(void (TViewChoices::*toggle)());
    void NotifyChoices();
    void MoveCursorTo(int row, bool beyondPage);
    void SetVerticalPosition(int position);
    void SetHorizontalPosition(int position);
    void AdjustScrollBars();
    void ClearScrollBars();
    int RowHeight();
    bool RowMatchesAny(int row, const std::string& needle) const;

    TKELFileDiff& FDiff;
    const TViewSettings& FSettings;
    TCanvas& FMeasure;
    TViewChoices FChoices;
    TDisplayModel FModel;
    TViewState FState;
    TScrollBarModel FVBar;
    TScrollBarModel FHBar;
    TTextAreaGeometry FGeometry;
    QPalette FPalette;
    double FScreenDotsPerInch = 96;
    bool FPairOpened = false;
    bool FPictureShown = false;
    std::unique_ptr<TInlineCache> FInline; // of the comparison shown; cleared when it is replaced
};
