#include "TSparseSearch.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace {

constexpr std::int64_t Far = std::numeric_limits<std::int32_t>::max();

std::int64_t CeilHalf(std::int64_t v) {
    return v >= 0 ? (v + 1) / 2 : -((-v) / 2);
}

// The equal pairs found so far, as (diagonal, x), and how many may be found at most.
struct TPairs {
    std::vector<std::pair<std::int32_t, std::int32_t>> Found;
    std::size_t Limit;
    bool Add(std::int32_t x, std::int32_t y) {
        if (Found.size() == Limit)
            return false;
        Found.emplace_back(x - y, x);
        return true;
    }
};

// The pairs as maximal runs, in order of diagonal, then of x. The pairs come in order of the
// longer range's position, so within a diagonal in order of x: a counting sort by diagonal keeps
// that order and costs one pass, where sorting would cost most of the count. Few pairs in a wide
// box are sorted instead, which spares a table as wide as the box.
std::vector<TPairRun> RunsByDiagonal(std::vector<std::pair<std::int32_t, std::int32_t>>& found,
                                     std::int32_t kLow, std::int32_t kHigh) {
    std::vector<TPairRun> runs;
    if (found.size() * 8 < static_cast<std::size_t>(kHigh - kLow)) {
        std::sort(found.begin(), found.end());
        for (std::size_t i = 0; i < found.size(); ++i) {
            const auto [k, x] = found[i];
            if (i > 0 && found[i - 1].first == k && found[i - 1].second + 1 == x)
                ++runs.back().Length;
            else
                runs.push_back({x, x - k, 1});
        }
        return runs;
    }
    std::vector<std::uint32_t> first(static_cast<std::size_t>(kHigh - kLow) + 2, 0);
    for (const auto& [k, x] : found)
        ++first[static_cast<std::size_t>(k - kLow) + 1];
    for (std::size_t d = 1; d < first.size(); ++d)
        first[d] += first[d - 1];
    std::vector<std::int32_t> xs(found.size());
    for (const auto& [k, x] : found)
        xs[first[static_cast<std::size_t>(k - kLow)]++] = x;
    // first[d] now holds where diagonal d + 1 begins.
    std::size_t p = 0;
    for (std::size_t d = 0; d + 1 < first.size(); ++d) {
        const auto k = kLow + static_cast<std::int32_t>(d);
        for (bool startOfDiagonal = true; p < first[d]; ++p, startOfDiagonal = false) {
            const std::int32_t x = xs[p];
            if (!startOfDiagonal && xs[p - 1] + 1 == x) {
                ++runs.back().Length;
                continue;
            }
            runs.push_back({x, x - k, 1});
        }
    }
    return runs;
}

// An array of count values, written a chunk at a time with goOn called between chunks: where
// touching fresh memory is slow (a virtual machine's page faults), filling a large table at once
// goes a long time without a poll. Nothing once goOn has said to stop.
template <class T>
std::unique_ptr<T[]> Filled(std::size_t count, T value, const std::function<bool()>& goOn) {
    auto array = std::make_unique_for_overwrite<T[]>(count);
    constexpr std::size_t chunk = std::size_t{1} << 16;
    for (std::size_t from = 0; from < count; from += chunk) {
        if (from > 0 && goOn && !goOn())
            return nullptr;
        std::fill(array.get() + from, array.get() + std::min(count, from + chunk), value);
    }
    return array;
}

// Calls goOn every 65,536 calls of itself; false once goOn has said to stop.
class TPollEvery {
public:
    explicit TPollEvery(const std::function<bool()>& goOn) : FGoOn(goOn) {}
    bool operator()() { return (++FCount & 0xFFFFu) != 0 || !FGoOn || FGoOn(); }

private:
    const std::function<bool()>& FGoOn;
    std::uint32_t FCount = 0;
};

} // namespace

std::optional<std::vector<TPairRun>> CollectPairRuns(const std::int32_t* a, const std::int32_t* b,
                                                     std::int32_t x0, std::int32_t y0,
                                                     std::int32_t x1, std::int32_t y1,
                                                     std::size_t limit,
                                                     const std::function<bool()>& goOn) {
    TPollEvery poll(goOn);
    // An open-addressing table of the shorter range's codes, each slot heading the chain of its
    // positions, probed with the longer range.
    const bool firstShorter = x1 - x0 <= y1 - y0;
    const std::int32_t* small = firstShorter ? a + x0 : b + y0;
    const std::int32_t* large = firstShorter ? b + y0 : a + x0;
    const auto smallCount = static_cast<std::size_t>(firstShorter ? x1 - x0 : y1 - y0);
    const auto largeCount = static_cast<std::size_t>(firstShorter ? y1 - y0 : x1 - x0);

    unsigned bits = 4;
    while ((std::size_t{1} << bits) < smallCount * 2)
        ++bits;
    const std::size_t mask = (std::size_t{1} << bits) - 1;
    constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
    // A key is read only where a chain starts (its value is not used before), and each position's
    // link is written before use.
    const auto keys = Filled<std::int32_t>(mask + 1, 0, goOn);
    const auto head = keys ? Filled<std::uint32_t>(mask + 1, none, goOn) : nullptr;
    if (!head)
        return std::nullopt;
    const auto next = std::make_unique_for_overwrite<std::uint32_t[]>(smallCount);
    const auto slot = [bits](std::int32_t code) {
        return static_cast<std::size_t>((static_cast<std::uint32_t>(code) * 0x9E3779B1u) >>
                                        (32 - std::min(bits, 32u)));
    };
    // Positions are chained from the last one down, so each chain runs in descending order.
    for (std::size_t i = 0; i < smallCount; ++i) {
        if (!poll())
            return std::nullopt;
        std::size_t at = slot(small[i]) & mask;
        while (head[at] != none && keys[at] != small[i])
            at = (at + 1) & mask;
        keys[at] = small[i];
        next[i] = head[at];
        head[at] = static_cast<std::uint32_t>(i);
    }
    TPairs pairs{{}, limit};
    for (std::size_t i = 0; i < largeCount; ++i) {
        if (!poll())
            return std::nullopt;
        std::size_t at = slot(large[i]) & mask;
        while (head[at] != none && keys[at] != large[i])
            at = (at + 1) & mask;
        for (std::uint32_t s = head[at]; s != none; s = next[s]) {
            if (!poll())
                return std::nullopt;
            const auto li = static_cast<std::int32_t>(i);
            const auto si = static_cast<std::int32_t>(s);
            if (!(firstShorter ? pairs.Add(x0 + si, y0 + li) : pairs.Add(x0 + li, y0 + si)))
                return std::nullopt;
        }
    }
    return RunsByDiagonal(pairs.Found, x0 - (y1 - 1), x1 - y0);
}

std::vector<TPairRun> RunsInside(const std::vector<TPairRun>& runs, std::int32_t x0,
                                 std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    std::vector<TPairRun> inside;
    for (const TPairRun& r : runs) {
        const std::int32_t from = std::max({0, x0 - r.X, y0 - r.Y});
        const std::int32_t to = std::min({r.Length, x1 - r.X, y1 - r.Y});
        if (from < to)
            inside.push_back({r.X + from, r.Y + from, to - from});
    }
    return inside;
}

TSparseSearch::TSparseSearch(std::int32_t x0, std::int32_t y0, std::int32_t n, std::int32_t m,
                             const std::vector<TPairRun>& runs)
    : FX0(x0), FN(n), FM(m), FDelta(n - m), FOdd(((n - m) & 1) != 0) {
    std::vector<TPairRun> forward, backward;
    forward.reserve(runs.size());
    backward.reserve(runs.size());
    for (const TPairRun& r : runs) {
        forward.push_back({r.X - x0, r.Y - y0, r.Length});
        // The backward pass is the forward pass of the box turned round.
        backward.push_back({n - (r.X - x0) - r.Length, m - (r.Y - y0) - r.Length, r.Length});
    }
    FForward.Start(forward);
    FBackward.Start(backward);
}

void TSparseSearch::TPass::Start(const std::vector<TPairRun>& runs) {
    FSources.assign(1, TSource{0, 0, 0});
    FPending.clear();
    for (const TPairRun& r : runs) {
        const std::int64_t k = r.X - r.Y;
        // The search never slides at step 0, the only step at which it stands at i = 0 on k = 0.
        const std::int64_t low = k == 0 ? 1 : std::max<std::int64_t>(0, k);
        // The origin reaches x >= X first at i = X (X >= k and X >= 0).
        FPending.push_back(
            {k, r.X, r.Length, low, r.X, std::max<std::int64_t>(low, r.X), 0, false});
        Schedule(FPending.size() - 1);
    }
}

void TSparseSearch::TPass::Schedule(std::size_t r) {
    const TPending& p = FPending[r];
    FQueue.emplace(2 * p.At - p.K, r);
}

std::int64_t TSparseSearch::TPass::BonusOnDiagonal(std::int64_t k, std::int64_t i) const {
    std::int64_t best = 0;
    for (const TSource& s : FSources)
        if (s.I <= i && s.J + k <= i)
            best = std::max(best, s.A);
    return best;
}

std::int64_t TSparseSearch::TPass::BonusAt(std::int64_t d, std::int64_t k) const {
    return BonusOnDiagonal(k, (d + k) / 2);
}

void TSparseSearch::TPass::Add(const TSource& s) {
    FSources.push_back(s);
    FBestBonus = std::max(FBestBonus, s.A);
    for (std::size_t r = 0; r < FPending.size(); ++r) {
        TPending& p = FPending[r];
        if (p.Done)
            continue;
        const std::int64_t reach = std::max(s.I, s.J + p.K); // least i on diagonal K in its cone
        p.Least = std::min(p.Least, std::max(reach, p.P - s.A));
        const std::int64_t at = std::max(p.Low, p.Least);
        if (at < p.At) {
            p.At = at;
            p.Bonus = BonusOnDiagonal(p.K, at);
            Schedule(r);
        } else if (reach <= p.At) {
            p.Bonus = std::max(p.Bonus, s.A);
        }
    }
}

void TSparseSearch::TPass::Step(std::int64_t d, std::vector<TSource>& found) {
    while (!FQueue.empty() && FQueue.top().first <= d) {
        const auto [step, r] = FQueue.top();
        FQueue.pop();
        TPending& p = FPending[r];
        if (p.Done || step != 2 * p.At - p.K)
            continue; // an earlier step was found for this run since
        p.Done = true;
        const std::int64_t x = p.At + p.Bonus;
        if (x < p.P || x >= p.P + p.L)
            continue; // passed over
        const TSource s{p.At, p.At - p.K, p.P + p.L - p.At};
        Add(s);
        found.push_back(s);
    }
}

// For forward source f and backward source b (in the turned box), the diagonals k of step D where
// both reach lie between a lower end that falls by one a step (or the band's -M) and an upper end
// that rises by one a step (or N - 1); the forward pass tests only Delta - D < k < Delta + D.
std::optional<std::pair<std::int64_t, std::int64_t>>
TSparseSearch::FirstMeeting(const TSource& f, const TSource& b) const {
    const std::int64_t e = FOdd ? 1 : 0; // the backward pass has taken D - e steps
    const std::int64_t bonus = f.A + b.A;
    // A + B >= N - (2D - e + Delta) / 2.
    const std::int64_t fromBonus = (2 * (FN - bonus) - FDelta + e) / 2;
    const std::int64_t lowC = std::max({2 * f.I, 2 * b.J + FDelta + e, FOdd ? FDelta + 1 : -Far});
    const std::int64_t highC = std::min({-2 * f.J, FDelta - e - 2 * b.I, FOdd ? FDelta - 1 : Far});
    std::int64_t d = std::max(
        {std::int64_t{1}, fromBonus, CeilHalf(lowC - highC), lowC - (FN - 1), -FM - highC});
    for (const std::int64_t last = d + 3; d <= last; ++d) {
        const std::int64_t low = std::max(lowC - d, -FM);
        const std::int64_t high = std::min(d + highC, FN - 1);
        const std::int64_t k = low + ((low - d) % 2 != 0 ? 1 : 0);
        if (k <= high)
            return std::pair{d, k};
    }
    return std::nullopt;
}

void TSparseSearch::Consider(const TSource& f, const TSource& b) {
    const auto meeting = FirstMeeting(f, b);
    if (meeting && (!FBest || *meeting < *FBest))
        FBest = meeting;
}

std::optional<TSparseMeeting> TSparseSearch::Find(const TPoll& poll) {
    Consider(FForward.Sources().front(), FBackward.Sources().front());
    std::vector<TSource> found;
    for (std::int64_t d = 1;; ++d) {
        const std::int64_t reach = (d + std::min(d, FN - 1)) / 2;
        const std::int64_t furthest = std::min(FN, reach + FForward.BestBonus());
        const std::int64_t backReach = (d + std::min(d, FM - 1)) / 2;
        const std::int64_t nearest =
            std::max<std::int64_t>(0, FN - backReach - FBackward.BestBonus());
        if (!poll(FX0 + static_cast<std::int32_t>(furthest),
                  FX0 + static_cast<std::int32_t>(nearest)))
            return std::nullopt;

        found.clear();
        FForward.Step(d, found);
        for (const TSource& f : found)
            for (const TSource& b : FBackward.Sources())
                Consider(f, b);
        if (FOdd && FBest && FBest->first <= d) {
            const std::int64_t k = FBest->second;
            const std::int64_t x = (d + k) / 2 + FForward.BonusAt(d, k);
            return TSparseMeeting{true, static_cast<std::int32_t>(d), static_cast<std::int32_t>(k),
                                  FX0 + static_cast<std::int32_t>(x)};
        }

        found.clear();
        FBackward.Step(d, found);
        for (const TSource& b : found)
            for (const TSource& f : FForward.Sources())
                Consider(f, b);
        if (!FOdd && FBest && FBest->first <= d) {
            const std::int64_t k = FBest->second;
            const std::int64_t turned = FDelta - k;
            const std::int64_t x = FN - ((d + turned) / 2 + FBackward.BonusAt(d, turned));
            return TSparseMeeting{false, static_cast<std::int32_t>(d), static_cast<std::int32_t>(k),
                                  FX0 + static_cast<std::int32_t>(x)};
        }
    }
}
