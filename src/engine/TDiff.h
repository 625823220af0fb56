#pragma once

#include "TEventLoop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum class TEditKind : std::uint8_t { ekInsert = 0, ekDelete = 1, ekReplace = 2 };

// One stretch of the edit script. Start1 is the first deleted or replaced element of sequence 1, or
// for an insert the element before which the new ones go; Start2 the first inserted or replacing
// element of sequence 2 (0 for a delete). A replace run stands for Count elements on each side.
struct TEditRun {
    TEditKind Kind = TEditKind::ekInsert;
    std::int32_t Start1 = 0;
    std::int32_t Start2 = 0;
    std::int32_t Count = 0;

    friend bool operator==(const TEditRun&, const TEditRun&) = default;
};

// Finds the edit runs between two sequences of line codes with Myers' O(ND) search in its
// linear-space form: forward and backward searches that meet in a middle snake, then recursion on
// both halves. The trimming, tie rules and meeting tests are fixed, because the rest of the program
// relies on exactly these runs, also where they are not the shortest script.
//
// Compare() pumps the event loop once per search step; Cancel() (from a handler run by that pump)
// stops it at the next step. Progress is reported from a timer tick while the search runs.
class TDiff {
public:
    static constexpr std::int32_t MaxElements = 16'777'215;

    using TProgressEvent = std::function<void(TDiff& sender, std::int32_t percent)>;
    // Reads a monotonic counter; empty when the machine has none (then no progress is reported).
    using TCounter = std::function<std::int64_t()>;

    explicit TDiff(TEventLoop& loop = DefaultEventLoop(), TCounter counter = SteadyCounter());
    ~TDiff();
    TDiff(const TDiff&) = delete;
    TDiff& operator=(const TDiff&) = delete;

    // True when the comparison completed (the runs hold the result); false when it was cancelled or
    // no meeting was found (the runs are empty). Neither length may exceed MaxElements.
    bool Compare(const std::int32_t* codes1, const std::int32_t* codes2, std::int32_t length1,
                 std::int32_t length2);
    void Cancel() { FCancelled = true; }

    std::int32_t RunCount() const { return static_cast<std::int32_t>(FRuns.size()); }
    TEditRun Runs(std::int32_t i) const { return FRuns[static_cast<std::size_t>(i)]; }
    const std::vector<TEditRun>& AllRuns() const { return FRuns; }
    std::vector<TEditRun> TakeRuns() { return std::move(FRuns); }

    TProgressEvent OnProgress;

    // The exact shortcut for boxes whose two ranges share no element (on by default). Tests turn it
    // off to check that both paths give the same runs.
    void SetDisjointShortcut(bool on) { FDisjointShortcut = on; }
    std::int32_t DisjointBoxesTaken() const { return FDisjointBoxes; }
    // Stepping diagonals in blocks of 16 or 8 at once where the processor allows it: the widest it
    // has up to width (16 by default); 0 steps them one at a time. Tests compare the widths.
    void SetBlockWidth(std::int32_t width) { FBlockWidth = width; }
    // Stepping both passes steps at a time (32 by default) over chunks of diagonals that stay in
    // the cache, once a box's search has reached fromD steps (see StepTile); fewer than 2 steps
    // them one by one. Tests compare the two, and count the tiles kept and undone.
    void SetTileSteps(std::int32_t steps, std::int32_t fromD = 256) {
        FTileSteps = steps;
        FTileFrom = fromD;
    }
    std::int32_t TilesTaken() const { return FTilesTaken; }
    std::int32_t TilesUndone() const { return FTilesUndone; }

    // Exposed for tests of the progress rule.
    void TimerTick();
    const TTimer& Timer() const { return *FTimer; }
    void SetInterval(std::int32_t milliseconds) { FInterval = milliseconds; }

    static TCounter SteadyCounter();

private:
    bool DiffRange(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    struct TBox {
        std::int32_t X0, Y0, X1, Y1, N, M, Delta;
        bool OddDelta;
    };
    struct TPassRange;
    static TPassRange PassRange(const TBox& box, std::int32_t d, bool forward);
    bool SearchBox(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    template <bool Forward>
    std::int32_t StepPass(const TBox& box, std::int32_t d, std::int32_t kFrom, std::int32_t kTo,
                          bool testMeeting);
    bool StepTile(const TBox& box, std::int32_t d, std::int32_t last);
    template <bool Forward> void StepTilePass(const TBox& box, std::int32_t d, std::int32_t last);
    bool RangesShareNoElement(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                              std::int32_t y1) const;
    void RecordDisjointBox(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    void RecordInsert(std::int32_t x, std::int32_t y);
    void RecordDelete(std::int32_t x);
    void AppendRun(std::optional<TEditRun>& run);
    void FlushInsertRun();
    void FlushDeleteRun();

    TEventLoop& FLoop;
    TCounter FCounter;
    const std::int32_t* FCodes1 = nullptr;
    const std::int32_t* FCodes2 = nullptr;
    std::int32_t FMaxD = 0;
    std::vector<TEditRun> FRuns;
    std::optional<TEditRun> FPendingInsert, FPendingDelete, FPendingReplace;
    std::unique_ptr<std::int32_t[]> FForwardStore, FBackwardStore;
    std::int32_t* FForward = nullptr; // diagonals -(FMaxD + 1) ... FMaxD, even and odd apart
    std::int32_t* FBackward = nullptr;
    volatile bool FCancelled = false;
    bool FHasCounter = false;
    std::int64_t FStartCount = 0;
    std::int64_t FMeetCount = 0;
    std::int32_t FTotal = 0;
    std::int32_t FFurthest = 0;
    std::int32_t FNearest = 0;
    std::unique_ptr<TTimer> FTimer;
    std::int32_t FInterval = 1000;
    bool FDisjointShortcut = true;
    std::int32_t FBlockWidth = 16;
    static constexpr std::int32_t TileWidth = 512;
    std::int32_t FTileSteps = 32;
    std::int32_t FTileFrom = 256;
    std::int32_t FTilesTaken = 0;
    std::int32_t FTilesUndone = 0;
    std::vector<std::int32_t> FTileSave;
    std::int32_t FDisjointBoxes = 0;
};
