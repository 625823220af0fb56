/*
 * Computes an edit script between two integer sequences by a bidirectional middle-snake search
 * that recurses on the parts before and after each meeting, merging the single inserts and deletes
 * it reports into runs. Run strips a common prefix and suffix, searches the rest with DiffRange,
 * then flushes the runs still open. RecordInsert and RecordDelete keep a replace run and at most
 * one of an insert or a delete run open. They extend these runs only when the next edit lies right
 * after them, and they turn a delete at the position where an open insert begins into a replace.
 */
#include "LiteralSearch.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

class TLiteral {
public:
    TLiteral(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) : A(a), B(b) {}

    // The suffix trim stops while one element remains past the prefix on either side. For {3, 2,
    // 1} against {1} nothing is trimmed, and the runs become: replace 3 by 1, then delete 2 and 1.
    std::vector<TEditRun> Run() {
        const auto n1 = static_cast<std::int32_t>(A.size());
        const auto n2 = static_cast<std::int32_t>(B.size());
        MaxD = std::max(n1, n2);
        std::int32_t p = 0;
        while (p < n1 && p < n2 && A[Idx(p)] == B[Idx(p)])
            ++p;
        std::int32_t e1 = n1, e2 = n2;
        while (p + 1 < e1 && p + 1 < e2 && A[Idx(e1 - 1)] == B[Idx(e2 - 1)])
            --e1, --e2;
        if (!(e1 == p && e2 == p))
            DiffRange(p, p, e1, e2);
        // The replace is flushed first, ahead of the insert or delete still open after it.
        Flush(Replace);
        Flush(Insert);
        Flush(Replace);
        Flush(Delete);
        return Runs;
    }

private:
    static std::size_t Idx(std::int32_t i) { return static_cast<std::size_t>(i); }
    bool Eq(std::int32_t x, std::int32_t y) const { return A[Idx(x)] == B[Idx(y)]; }

    // Diagonal k holds the points with (x − x0) − (y − y0) = k, so the box's end corner lies on
    // delta. F keeps the furthest x reached forward on each diagonal, and Bk the smallest x
    // reached backward. An empty side needs no search: the other side is all inserts at x0 or all
    // deletes.
    bool DiffRange(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
        const std::int32_t n = x1 - x0, m = y1 - y0, delta = n - m;
        if (n == 0) {
            for (std::int32_t y = y0; y < y1; ++y)
                RecordInsert(x0, y);
            return true;
        }
        if (m == 0) {
            for (std::int32_t x = x0; x < x1; ++x)
                RecordDelete(x);
            return true;
        }
        std::map<std::int32_t, std::int32_t> F, Bk;
        F[0] = x0, Bk[delta] = x1, F[n] = x1, Bk[n] = x1;
        if (delta > 0)
            F[-(m + 1)] = x0, Bk[-(m + 1)] = x0;
        Bk[-(m + 1)] = x0;
        for (std::int32_t d = 1; d <= MaxD; ++d) {
            std::int32_t k = -d;
            // Diagonals below −m lie outside the box, so k rises past them by twos, keeping its
            // parity; n − 1 caps it from above.
            while (k < -m)
                k += 2;
            for (; k <= std::min(d, n - 1); k += 2) {
                // Steps down from diagonal k + 1 (an insert, x unchanged) at the lowest diagonal
                // or when k + 1 reached further. Otherwise, ties included, it steps right from k −
                // 1 (a delete).
                std::int32_t x =
                    (k == -d || (k < d && F[k - 1] < F[k + 1])) ? F[k + 1] : F[k - 1] + 1;
                std::int32_t y = y0 + (x - x0) - k;
                while (x < x1 && y < y1 && Eq(x, y))
                    ++x, ++y;
                F[k] = x;
                // With odd delta, the forward step is the one tested for overlap with the backward
                // search, on diagonals strictly within d of delta.
                if (delta % 2 != 0 && delta - d < k && k < delta + d && F[k] >= Bk[k]) {
                    std::int32_t xs = x, ys = y;
                    // Backs up to the start of the snake so that neither half contains the matched
                    // run, and nothing is recorded for it.
                    while (xs > x0 && ys > y0 && Eq(xs - 1, ys - 1))
                        --xs, --ys;
                    return DiffRange(x0, y0, xs, ys) && DiffRange(x, y, x1, y1);
                }
            }
            k = delta - d;
            while (k < -m)
                k += 2;
            for (; k <= std::min(delta + d, n - 1); k += 2) {
                std::int32_t x = (k == delta + d || (k > delta - d && Bk[k + 1] > Bk[k - 1]))
                                     ? Bk[k - 1]
                                     : Bk[k + 1] - 1;
                std::int32_t y = y0 + (x - x0) - k;
                while (x > x0 && y > y0 && Eq(x - 1, y - 1))
                    --x, --y;
                Bk[k] = x;
                // With even delta, the backward step is the one tested; the meeting must lie on a
                // diagonal the forward search reached, −d … d.
                if (delta % 2 == 0 && -d <= k && k <= d && F[k] >= Bk[k]) {
                    // A 1 × 1 box is recorded as an insert followed by a delete at x0, which
                    // RecordDelete merges into a one-element replace.
                    if (n == 1 && m == 1) {
                        RecordInsert(x0, y0);
                        RecordDelete(x0);
                        return true;
                    }
                    if (!DiffRange(x0, y0, x, y))
                        return false;
                    // Skips the matching run that starts at the meeting point before recursing on
                    // the rest.
                    while (x < x1 && y < y1 && Eq(x, y))
                        ++x, ++y;
                    return DiffRange(x, y, x1, y1);
                }
            }
        }
        // Reached only when no meeting is found within MaxD steps.
        return false;
    }

    void Flush(std::optional<TEditRun>& run) {
        if (run)
            Runs.push_back(*run);
        run.reset();
    }

    // Extends the open insert when the new one has the same x and follows it directly in sequence
    // 2. Otherwise it closes the open runs, replace first, and starts a new insert.
    void RecordInsert(std::int32_t x, std::int32_t y) {
        if (Insert && x == Insert->Start1 && y == Insert->Start2 + Insert->Count) {
            ++Insert->Count;
            return;
        }
        if (Insert) {
            Flush(Replace);
            Flush(Insert);
        } else if (Delete) {
            Flush(Replace);
            Flush(Delete);
        }
        Insert = TEditRun{TEditKind::ekInsert, x, y, 1};
    }

    void RecordDelete(std::int32_t x) {
        if (Delete) {
            if (x == Delete->Start1 + Delete->Count) {
                ++Delete->Count;
            } else {
                Flush(Replace);
                Flush(Delete);
                Delete = TEditRun{TEditKind::ekDelete, x, 0, 1};
            }
            return;
        }
        // A delete at the x where the open insert begins pairs with that insert's first element.
        // For {1, 2, 3, 9} against {1, 4, 5, 6, 9}, inserts at y 1–3 are followed by deletes at x
        // 1 and 2, leaving replace {1, 1, 2} and insert {3, 3, 1}.
        if (Insert && x == Insert->Start1) {
            if (Replace && x == Replace->Start1 + Replace->Count) {
                ++Replace->Count;
            } else {
                Flush(Replace);
                Replace = TEditRun{TEditKind::ekReplace, x, Insert->Start2, 1};
            }
            // Once every inserted element is paired, the insert closes; otherwise it starts one
            // later in both sequences.
            if (Insert->Count == 1) {
                Insert.reset();
            } else {
                --Insert->Count, ++Insert->Start1, ++Insert->Start2;
            }
            return;
        }
        if (Insert) {
            Flush(Replace);
            Flush(Insert);
        }
        Delete = TEditRun{TEditKind::ekDelete, x, 0, 1};
    }

    // Held by reference, so the vectors must outlive the object; LiteralRuns uses it only within
    // one call.
    const std::vector<std::int32_t>& A;
    const std::vector<std::int32_t>& B;
    std::int32_t MaxD = 0;
    std::vector<TEditRun> Runs;
    // Open runs still being extended; Insert and Delete are never open together.
    std::optional<TEditRun> Insert, Delete, Replace;
};

} // namespace

std::vector<TEditRun> LiteralRuns(const std::vector<std::int32_t>& a,
                                  const std::vector<std::int32_t>& b) {
    return TLiteral(a, b).Run();
}
