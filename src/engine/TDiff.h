#pragma once

#include "TPairCursors.h"
#include "TSparseSearch.h"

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

// The search's tuning and test knobs. Every setting gives the same runs; tests switch them to hold
// the paths to each other.
struct TDiffOptions {
    // The exact shortcut for boxes whose two ranges share no element.
    bool DisjointShortcut = true;
    // The search over the list of equal pairs (TSparseSearch) for boxes that hold at most one pair
    // per SparseShare elements of the box; the others are searched diagonal by diagonal.
    bool SparseSearch = true;
    std::int32_t SparseShare = 16;
    // Boxes with more pairs than that, but at most IndexedShare per element of the box, are
    // searched diagonal by diagonal with their pairs indexed per diagonal (TPairCursors).
    bool IndexedPairs = true;
    std::int32_t IndexedShare = 8;
    // Asks at the first step of every box, however small, whether it shares no element or few
    // enough pairs (tests: so that small boxes take those paths too).
    bool AskPairsAtOnce = false;
    // Stepping diagonals in blocks of 16 or 8 at once where the processor allows it: the widest it
    // has up to this width; 0 steps them one at a time.
    std::int32_t BlockWidth = 16;
    // Stepping both passes TileSteps steps at a time over chunks of diagonals that stay in the
    // cache, once a box's search has reached TileFrom steps (see StepTile); fewer than 2 steps them
    // one by one.
    std::int32_t TileSteps = 32;
    std::int32_t TileFrom = 256;
    // Milliseconds between two progress reports.
    std::int32_t ProgressInterval = 1000;
};

// Finds the edit runs between two sequences of line codes with Myers' O(ND) search in its
// linear-space form: forward and backward searches that meet in a middle snake, then recursion on
// both halves. The trimming, tie rules and meeting tests are fixed, because the rest of the program
// relies on exactly these runs, also where they are not the shortest script.
//
// Compare() runs on the caller's thread and calls OnProgress once per search step: the window
// handles its events there and the command-line tool looks for Ctrl-C. Returning false, or calling
// Cancel() from there, stops the search at that step.
class TDiff {
public:
    static constexpr std::int32_t MaxElements = 16'777'215;

    // Called once per search step with no percentage, and with one each time the progress interval
    // has passed (never when there is no counter). Returns whether to go on.
    using TProgressEvent = std::function<bool(std::optional<std::int32_t> percent)>;
    // Reads a monotonic clock in nanoseconds; empty when the machine has none (then no percentage
    // is reported).
    using TCounter = std::function<std::int64_t()>;

    explicit TDiff(TDiffOptions options = {}, TCounter counter = SteadyCounter());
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

    const TDiffOptions& Options() const { return FOptions; }
    // How often each shortcut served a box, and how many tiles were kept and undone.
    std::int32_t DisjointBoxesTaken() const { return FDisjointBoxes; }
    std::int32_t SparseBoxesTaken() const { return FSparseBoxes; }
    std::int32_t IndexedBoxesTaken() const { return FIndexedBoxes; }
    std::int32_t TilesTaken() const { return FTilesTaken; }
    std::int32_t TilesUndone() const { return FTilesUndone; }

    // The polls between two readings of the counter.
    static constexpr std::int32_t PollsPerClockRead = 8;

    static TCounter SteadyCounter();

private:
    using TRuns = std::vector<TPairRun>;
    bool DiffRange(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                   const TRuns* runs = nullptr);
    struct TBox {
        std::int32_t X0, Y0, X1, Y1, N, M, Delta;
        bool OddDelta;
    };
    struct TPassRange;
    static TPassRange PassRange(const TBox& box, std::int32_t d, bool forward);
    bool SearchBox(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                   const TRuns* runs);
    std::size_t SparseLimit(const TBox& box) const;
    enum class TPairPath : std::uint8_t { Dense, Done, Failed };
    TPairPath AskPairs(const TBox& box);
    bool IndexPairs(const TBox& box);
    bool SparseBox(const TBox& box, const TRuns& runs);
    bool SplitForward(const TBox& box, std::int32_t x, std::int32_t k, const TRuns* runs);
    bool SplitBackward(const TBox& box, std::int32_t x, std::int32_t k, const TRuns* runs);
    template <bool Forward>
    std::int32_t StepPass(const TBox& box, std::int32_t d, std::int32_t kFrom, std::int32_t kTo,
                          bool testMeeting);
    bool StepTile(const TBox& box, std::int32_t d, std::int32_t last);
    template <bool Forward> void StepTilePass(const TBox& box, std::int32_t d, std::int32_t last);
    void RecordDisjointBox(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    bool Poll();
    std::int32_t ProgressPercent(std::int64_t now);
    void RecordInsert(std::int32_t x, std::int32_t y);
    void RecordDelete(std::int32_t x);
    void AppendRun(std::optional<TEditRun>& run);
    void FlushInsertRun();
    void FlushDeleteRun();

    TDiffOptions FOptions;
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
    std::int64_t FNextReport = 0;
    std::int32_t FPolls = 0;
    static constexpr std::int32_t TileWidth = 512;
    std::int32_t FTilesTaken = 0;
    std::int32_t FTilesUndone = 0;
    std::vector<std::int32_t> FTileSave;
    std::int32_t FDisjointBoxes = 0;
    std::int32_t FSparseBoxes = 0;
    std::int32_t FIndexedBoxes = 0;
    // The pairs of the box being searched, when it steps with them indexed.
    TPairCursors FPairs;
    bool FPairsIndexed = false;
};
