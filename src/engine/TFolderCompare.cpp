/*
 * Walks two folder trees side by side on the calling thread, merging each pair of sorted listings
 * by name and turning every name into an entry. File pairs whose bytes must be read are queued to
 * content threads, or compared at once when there are none. Each entry becomes a step in an
 * ordered queue that Deliver hands to the callbacks strictly in order, waiting on any step still
 * being compared, so results keep diff -r order however the threads finish. A folder pair is
 * delivered as Same before its contents and closed by an end step that reports its final state.
 */
#include "TFolderCompare.h"

#include "BinaryCompare.h"
#include "EngineError.h"
#include "TDescriptor.h"
#include "TFileBytes.h"
#include "TFolderContents.h"
#include "TKELFileDiff.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Below this size a file is read in pieces into a reused buffer; above it both files are mapped.
constexpr std::int64_t MapFrom = 256 * 1024;
// Each piece is 64 KiB, the size of the per-thread buffers ComparePieces reuses.
constexpr std::size_t PieceSize = 64 * 1024;

// O_CLOEXEC keeps the descriptor from being inherited by a program started through exec while the
// file is open.
int OpenToRead(const std::string& name) {
    return ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
}

// Fills buffer from fd until full or the file ends; -1 on a read error (errno set).
ssize_t ReadPiece(int fd, char* buffer, std::size_t size) {
    // read may return fewer bytes than asked, so the loop goes on until size bytes are in or read
    // returns 0; a short result therefore always means the file has ended.
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer + done, size - done);
        // An interrupted read is retried rather than reported as an error.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// Outcome of one content comparison: ErrorSide is 1 or 2 for the file that could not be opened or
// read, with Error its message; Same counts only when ErrorSide is 0.
struct TContentResult {
    bool Same = false;
    std::uint8_t ErrorSide = 0; // 0: no error
    std::string Error;
};

TContentResult Failure(std::uint8_t side, std::string message) {
    TContentResult result;
    result.ErrorSide = side;
    result.Error = std::move(message);
    return result;
}

// Reads both files in equal pieces; since ReadPiece comes up short only at the end, pieces of
// different lengths mean one file ended first. With two files of 100 KiB the pieces are 65536
// bytes, then 36864, then 0 from both, which returns Same.
TContentResult ComparePieces(int fd1, int fd2) {
    // Each thread allocates its pair of buffers once and reuses them for every comparison it runs,
    // so content threads never share them.
    thread_local std::vector<char> buffer1(PieceSize), buffer2(PieceSize);
    for (;;) {
        const ssize_t got1 = ReadPiece(fd1, buffer1.data(), PieceSize);
        if (got1 < 0)
            return Failure(1, std::strerror(errno));
        const ssize_t got2 = ReadPiece(fd2, buffer2.data(), PieceSize);
        if (got2 < 0)
            return Failure(2, std::strerror(errno));
        // The || stops before memcmp unless got1 equals got2, so memcmp never reads past either
        // filled part.
        if (got1 != got2 ||
            std::memcmp(buffer1.data(), buffer2.data(), static_cast<std::size_t>(got1)) != 0)
            return {};
        // Both files ended together with no difference seen.
        if (got1 == 0)
            return {true, 0, {}};
    }
}

// Loads both files whole through TFileBytes; a TFileError from either load becomes an error result
// for that side, counted from 1.
TContentResult CompareMapped(const std::string& name1, const std::string& name2) {
    TFileBytes bytes[2];
    const std::string* names[2] = {&name1, &name2};
    for (std::uint8_t side = 0; side < 2; ++side) {
        try {
            bytes[side] = TFileBytes::Load(*names[side]);
        } catch (const TFileError& e) {
            return Failure(static_cast<std::uint8_t>(side + 1), e.what());
        }
    }
    TContentResult result;
    // Sizes are compared first so the memcmp length fits both buffers.
    result.Same = bytes[0].Size() == bytes[1].Size() &&
                  std::memcmp(bytes[0].Data(), bytes[1].Data(), bytes[0].Size()) == 0;
    return result;
}

// Both files are opened first, as diff opens them, so that an unreadable file is an error even
// when the sizes alone would tell the files apart.
TContentResult CompareContents(const std::string& name1, const std::string& name2,
                               std::int64_t size1, std::int64_t size2) {
    // Side 1 is opened before side 2, so when both are unreadable the error names file 1.
    const TDescriptor fd1(OpenToRead(name1));
    if (fd1.Get() < 0)
        return Failure(1, std::strerror(errno));
    const TDescriptor fd2(OpenToRead(name2));
    if (fd2.Get() < 0)
        return Failure(2, std::strerror(errno));
    // Different sizes, taken from the listing, settle the answer without reading a byte.
    if (size1 != size2)
        return {};
    // Example: at 300 KiB both files are mapped; at 200 KiB, below MapFrom's 262144 bytes, they
    // are read in pieces through the descriptors already open.
    if (size1 >= MapFrom)
        return CompareMapped(name1, name2);
    return ComparePieces(fd1.Get(), fd2.Get());
}

// Whether two text files show no difference when compared as text with the options. A binary
// file never does; nor does a pair the text comparison cannot take (too many lines, say): its
// bytes differ, which is the answer then. stop cuts a long comparison short.
bool SameAsText(const std::string& name1, const std::string& name2, const TCompareOptions& options,
                const std::atomic<bool>& stop) {
    // Any TEngineError from the text comparison answers false, leaving the byte result in place.
    try {
        if (!IsTextFile(name1) || !IsTextFile(name2))
            return false;
        TKELFileDiff diff;
        diff.SetDiffMode(TDiffMode::dmText);
        diff.SetWordDocuments(false);
        diff.SetCompareOptions(options);
        // The handler checks stop each time the comparison calls OnPump; once the walk is stopped,
        // Cancel cuts the comparison short.
        diff.OnPump = [&diff, &stop] {
            if (stop.load(std::memory_order_relaxed))
                diff.Cancel();
        };
        // Only a comparison that completes and leaves an empty DiffOnly counts as same.
        return diff.CompareFiles(name1, name2) && diff.DiffOnly().Empty();
    } catch (const TEngineError&) {
        return false;
    }
}

// An empty relative gives the root itself, and a root ending in '/' gets no second slash: "/a/"
// and "b" make "/a/b", as do "/a" and "b".
std::string JoinPath(const std::string& root, const std::string& relative) {
    if (relative.empty())
        return root;
    if (!root.empty() && root.back() == '/')
        return root + relative;
    return root + "/" + relative;
}

// One step of the walk's output: an entry, or the end of a folder pair's contents. The caller's
// thread hands steps on in order; a step waits while a content thread still compares its files.
struct TStep {
    TFolderEntry Entry;
    bool FolderEnd = false;
    // Ready stays true for steps whose state is settled when pushed; only Queue clears it, and
    // RunJob sets it again from whichever thread ran the job.
    std::atomic<bool> Ready{true};
};

// A queued content comparison: the step whose entry receives the result, and the full names of
// both files. Step stays valid because FSteps is a deque, which keeps references when steps are
// added at the back, and a step leaves the front only once Ready.
struct TJob {
    TStep* Step = nullptr;
    std::string Name1;
    std::string Name2;
};

class TWalker {
public:
    // Options and callbacks are kept by reference, so the caller's objects must outlive the
    // walker.
    TWalker(std::string root1, std::string root2, const TFolderCompareOptions& options,
            const TFolderCompareCallbacks& callbacks)
        : FRoots{std::move(root1), std::move(root2)}, FOptions(options), FCallbacks(callbacks) {}

    // Also covers a walk left by an exception from a callback: the workers are joined here, before
    // the steps their jobs point into are destroyed with the members.
    ~TWalker() { StopThreads(); }
    TWalker(const TWalker&) = delete;
    TWalker& operator=(const TWalker&) = delete;

    // Lists both roots before any thread starts, so an unreadable root throws with nothing to
    // clean up; each root's identity goes into its ancestor set so a followed link back to a root
    // is caught. Finish then drains the steps still waiting on comparisons.
    bool Run() {
        TFolderListing top[2];
        for (int side = 0; side < 2; ++side) {
            top[side] = ListFolder(FRoots[side], FOptions.FollowLinks);
            if (!top[side].Error.empty())
                throw TFileError("Cannot read folder \"" + FRoots[side] + "\": " + top[side].Error);
            FAncestors[side].insert(top[side].Self);
        }
        StartThreads();
        WalkPair("", 1, top[0], top[1]);
        Finish();
        return !FStopped;
    }

private:
    void StartThreads() {
        for (unsigned i = 0; i < FOptions.ContentThreads; ++i)
            FThreads.emplace_back([this] { WorkLoop(); });
    }

    void StopThreads() {
        {
            const std::lock_guard lock(FMutex);
            // FClosing wakes every worker; each still drains the queue before returning, except
            // after a stop, when the queued jobs are dropped.
            FClosing = true;
            if (FStopped)
                FJobs.clear(); // nobody waits for their answers any more
        }
        FWork.notify_all();
        for (std::thread& thread : FThreads)
            thread.join();
        FThreads.clear();
    }

    // A worker returns only when closing and the queue is empty, so jobs queued before the close
    // still run.
    void WorkLoop() {
        for (;;) {
            TJob job;
            {
                std::unique_lock lock(FMutex);
                FWork.wait(lock, [this] { return FClosing || !FJobs.empty(); });
                if (FJobs.empty())
                    return;
                job = std::move(FJobs.front());
                FJobs.pop_front();
            }
            // The job runs outside the lock so other workers and the walking thread can take jobs
            // meanwhile.
            RunJob(job);
            // Under the lock, so that a caller about to wait cannot miss the news.
            const std::lock_guard lock(FMutex);
            // One waiter is enough: only the walking thread waits on FDone, in Finish.
            FDone.notify_one();
        }
    }

    // Runs on a content thread or on the walking thread, and writes only the entry of its own
    // step.
    void RunJob(TJob& job) const {
        TFolderEntry& entry = job.Step->Entry;
        TContentResult result =
            CompareContents(job.Name1, job.Name2, entry.Side1.Size, entry.Side2.Size);
        // The text comparison is tried only when no file failed, the bytes differ and some text
        // option is set.
        if (result.ErrorSide == 0 && !result.Same && FOptions.Text.Any())
            result.Same = SameAsText(job.Name1, job.Name2, FOptions.Text, FCancelJobs);
        if (result.ErrorSide != 0) {
            entry.State = TFolderEntryState::Error;
            entry.ErrorSide = result.ErrorSide;
            entry.Error = result.Error;
        } else if (!result.Same) {
            entry.State = TFolderEntryState::Different;
            entry.Reason = TDifferenceReason::Contents;
        }
        // The release store publishes the entry's new fields to the acquire load in Deliver.
        job.Step->Ready.store(true, std::memory_order_release);
    }

    // Takes a job the content threads have not started yet, if any.
    bool RunOneJobHere() {
        TJob job;
        {
            const std::lock_guard lock(FMutex);
            if (FJobs.empty())
                return false;
            job = std::move(FJobs.front());
            FJobs.pop_front();
        }
        // Runs on the walking thread, which would otherwise sit waiting in Finish.
        RunJob(job);
        return true;
    }

    // Once OnProgress returns false the walk stays stopped: later calls return false without
    // calling it again, and FCancelJobs tells running text comparisons to give up.
    bool Progress() {
        if (FStopped)
            return false;
        if (FCallbacks.OnProgress && !FCallbacks.OnProgress(FSeen)) {
            FStopped = true;
            FCancelJobs = true;
        }
        return !FStopped;
    }

    // FSeen counts entries, not folder ends, and is what OnProgress receives. The returned
    // reference stays valid while later steps are pushed.
    TStep& Push(TFolderEntry entry) {
        FSteps.emplace_back();
        TStep& step = FSteps.back();
        step.Entry = std::move(entry);
        ++FSeen;
        return step;
    }

    // The end step counts no entry; Deliver turns it into CloseFolder for the innermost open
    // folder pair.
    void PushFolderEnd() {
        FSteps.emplace_back();
        FSteps.back().FolderEnd = true;
    }

    // Without content threads the job runs here at once, so Ready is true again before Queue
    // returns.
    void Queue(TStep& step, std::string name1, std::string name2) {
        // Relaxed is enough: only the walking thread reads Ready and it is the one clearing it;
        // workers publish with release.
        step.Ready.store(false, std::memory_order_relaxed);
        TJob job{&step, std::move(name1), std::move(name2)};
        if (FThreads.empty()) {
            RunJob(job);
            return;
        }
        {
            const std::lock_guard lock(FMutex);
            FJobs.push_back(std::move(job));
        }
        FWork.notify_one();
    }

    // Hands on every step at the front whose state is known.
    void Deliver() {
        // Stops at the first step not yet ready, even when later ones are done: with a queued file
        // pair at the front and a settled link pair behind it, nothing is handed on until the file
        // pair's job finishes.
        while (!FSteps.empty() && FSteps.front().Ready.load(std::memory_order_acquire)) {
            TStep& step = FSteps.front();
            if (step.FolderEnd)
                CloseFolder();
            else
                DeliverEntry(step.Entry);
            FSteps.pop_front();
        }
    }

    void DeliverEntry(const TFolderEntry& entry) {
        // index is the delivery count, so indexes run from 0 without gaps in the order OnEntry
        // sees entries.
        const std::size_t index = FDelivered++;
        // The check comes before this entry can open a folder, so a folder's own state marks its
        // parent, never itself.
        if (entry.State != TFolderEntryState::Same && !FOpenFolders.empty())
            FOpenFolders.back().second = true;
        if (FCallbacks.OnEntry)
            FCallbacks.OnEntry(index, entry);
        // Only a Same folder pair in a recursive walk gets an end step from CompareFolderPair, so
        // only such a pair is opened; an error pair or a non-recursive one never is.
        if (entry.State == TFolderEntryState::Same && entry.IsFolderPair() && FOptions.Recursive)
            FOpenFolders.emplace_back(index, false);
    }

    // A difference below a folder also marks its parent: if a/b/c differs, b closes as Different
    // and marks a, which then closes as Different too.
    void CloseFolder() {
        const auto [index, differs] = FOpenFolders.back();
        FOpenFolders.pop_back();
        if (differs && !FOpenFolders.empty())
            FOpenFolders.back().second = true;
        if (FCallbacks.OnFolderDone)
            FCallbacks.OnFolderDone(index, differs ? TFolderEntryState::Different
                                                   : TFolderEntryState::Same);
    }

    // Drains the steps left after the walk: deliver what is ready, report progress, then run a
    // waiting job here, else wait up to 20 ms for a worker. The timeout bounds the delay when a
    // worker's notification comes before the wait begins.
    void Finish() {
        while (!FStopped && !FSteps.empty()) {
            Deliver();
            if (FSteps.empty() || !Progress())
                break;
            if (RunOneJobHere())
                continue;
            std::unique_lock lock(FMutex);
            FDone.wait_for(lock, std::chrono::milliseconds(20));
        }
    }

    // Merges the two sorted listings in one pass: equal names form a pair, otherwise the smaller
    // name exists on its side only. With [a, c] and [b, c], a is Only1, b Only2 and c a pair. The
    // comparison is the std::string ordering ListFolder sorts by, so both lists advance in step.
    void WalkPair(const std::string& relative, std::uint32_t depth, const TFolderListing& list1,
                  const TFolderListing& list2) {
        std::size_t i = 0;
        std::size_t j = 0;
        while (!FStopped && (i < list1.Items.size() || j < list2.Items.size())) {
            const TListedName* a = i < list1.Items.size() ? &list1.Items[i] : nullptr;
            const TListedName* b = j < list2.Items.size() ? &list2.Items[j] : nullptr;
            if (a && b && a->Name == b->Name) {
                ComparePair(relative, depth, *a, *b);
                ++i;
                ++j;
            } else if (a && (!b || a->Name < b->Name)) {
                OneSided(relative, depth, *a, 1);
                ++i;
            } else {
                OneSided(relative, depth, *b, 2);
                ++j;
            }
            // Each name is followed by a delivery and a progress report, so the callbacks keep
            // pace with the walk.
            Deliver();
            Progress();
        }
    }

    static std::string Child(const std::string& relative, const std::string& name) {
        return relative.empty() ? name : relative + "/" + name;
    }

    // Takes the name from whichever side exists; a null side keeps the default kind Missing.
    static TFolderEntry MakeEntry(const std::string& relative, std::uint32_t depth,
                                  const TListedName* a, const TListedName* b) {
        TFolderEntry entry;
        entry.Path = Child(relative, a ? a->Name : b->Name);
        entry.Depth = depth;
        if (a)
            entry.Side1 = a->Side;
        if (b)
            entry.Side2 = b->Side;
        return entry;
    }

    static void MarkError(TFolderEntry& entry, std::uint8_t side, const std::string& message) {
        entry.State = TFolderEntryState::Error;
        entry.ErrorSide = side;
        entry.Error = message;
    }

    // Reports a name found on one side and, for a folder when DescendOneSided and Recursive are
    // on, every name below it, marked InsideOneSided at one more depth. side picks both the root
    // and the ancestor set.
    void OneSided(const std::string& relative, std::uint32_t depth, const TListedName& item,
                  std::uint8_t side, bool inside = false) {
        const bool first = side == 1;
        TFolderEntry entry =
            MakeEntry(relative, depth, first ? &item : nullptr, first ? nullptr : &item);
        entry.State = first ? TFolderEntryState::Only1 : TFolderEntryState::Only2;
        entry.InsideOneSided = inside;
        // diff -r names a one-sided entry without examining it; a listing shows why it is odd.
        if (!item.Error.empty() && FOptions.DescendOneSided)
            MarkError(entry, side, item.Error);
        // A name whose stat failed is not descended; its error entry stands alone.
        const bool descend = FOptions.DescendOneSided && FOptions.Recursive &&
                             item.Side.Kind == TFileKind::Folder &&
                             entry.State != TFolderEntryState::Error;
        if (!descend) {
            Push(std::move(entry));
            return;
        }
        const std::string path = entry.Path;
        const TFolderListing listing =
            ListFolder(JoinPath(FRoots[side - 1], path), FOptions.FollowLinks);
        if (!listing.Error.empty())
            MarkError(entry, side, listing.Error);
        else if (FOptions.FollowLinks && FAncestors[side - 1].contains(listing.Self))
            MarkError(entry, side, LoopMessage);
        Push(std::move(entry));
        // The entry is pushed before its contents; a listing error, or a folder already on the
        // path so that insert fails, stops here, reporting a loop once without following it.
        if (!listing.Error.empty() || !FAncestors[side - 1].insert(listing.Self).second)
            return;
        for (const TListedName& child : listing.Items) {
            if (FStopped)
                break;
            OneSided(path, depth + 1, child, side, true);
            Deliver();
            Progress();
        }
        // Removed on the way out, so the set holds only folders on the current path and a folder
        // reached twice by different paths is no error.
        FAncestors[side - 1].erase(listing.Self);
    }

    void ComparePair(const std::string& relative, std::uint32_t depth, const TListedName& a,
                     const TListedName& b) {
        TFolderEntry entry = MakeEntry(relative, depth, &a, &b);
        // A stat error on either side makes an error entry, naming side 1 when both failed.
        if (!a.Error.empty() || !b.Error.empty()) {
            const bool firstFailed = !a.Error.empty();
            MarkError(entry, firstFailed ? 1 : 2, firstFailed ? a.Error : b.Error);
            Push(std::move(entry));
            return;
        }
        const TFileKind kind1 = a.Side.Kind;
        const TFileKind kind2 = b.Side.Kind;
        if (kind1 == TFileKind::Folder && kind2 == TFileKind::Folder) {
            // Without recursion a folder pair stays Same and gets no end step.
            if (!FOptions.Recursive) {
                Push(std::move(entry));
                return;
            }
            CompareFolderPair(std::move(entry));
            return;
        }
        if (kind1 == TFileKind::Regular && kind2 == TFileKind::Regular) {
            CompareFilePair(std::move(entry));
            return;
        }
        // Two links arise only when links are not followed, since with following fstatat reports
        // what a link leads to.
        if (kind1 == TFileKind::Link && kind2 == TFileKind::Link) {
            CompareLinkPair(std::move(entry));
            return;
        }
        // Different kinds; two special files are reported the same way, unopened.
        entry.State = TFolderEntryState::Different;
        entry.Reason = TDifferenceReason::Kinds;
        Push(std::move(entry));
    }

    // In Quick mode equal size and modification time count as same without opening the files;
    // otherwise the names are built before entry is moved into its step, which then waits for the
    // queued comparison.
    void CompareFilePair(TFolderEntry entry) {
        if (FOptions.Quick) {
            const bool same = entry.Side1.Size == entry.Side2.Size &&
                              entry.Side1.ModifiedNs == entry.Side2.ModifiedNs;
            if (!same) {
                entry.State = TFolderEntryState::Different;
                entry.Reason = TDifferenceReason::Contents;
            }
            Push(std::move(entry));
            return;
        }
        std::string name1 = JoinPath(FRoots[0], entry.Path);
        std::string name2 = JoinPath(FRoots[1], entry.Path);
        Queue(Push(std::move(entry)), std::move(name1), std::move(name2));
    }

    // Compares the link texts, not what they lead to; the first side that cannot be read makes an
    // error entry and the other is not read.
    void CompareLinkPair(TFolderEntry entry) {
        std::string targets[2];
        for (std::uint8_t side = 0; side < 2; ++side) {
            std::string error;
            targets[side] = ReadLinkTarget(JoinPath(FRoots[side], entry.Path), error);
            if (!error.empty()) {
                MarkError(entry, static_cast<std::uint8_t>(side + 1), error);
                Push(std::move(entry));
                return;
            }
        }
        if (targets[0] != targets[1]) {
            entry.State = TFolderEntryState::Different;
            entry.Reason = TDifferenceReason::LinkTarget;
        }
        Push(std::move(entry));
    }

    // Both folders are listed before anything is pushed, so a listing error or a loop on either
    // side leaves one error entry with no contents and no end step.
    void CompareFolderPair(TFolderEntry entry) {
        const std::string path = entry.Path;
        TFolderListing listings[2];
        for (std::uint8_t side = 0; side < 2; ++side) {
            listings[side] = ListFolder(JoinPath(FRoots[side], path), FOptions.FollowLinks);
            std::string error = listings[side].Error;
            if (error.empty() && FOptions.FollowLinks &&
                FAncestors[side].contains(listings[side].Self))
                error = LoopMessage;
            if (!error.empty()) {
                MarkError(entry, static_cast<std::uint8_t>(side + 1), error);
                Push(std::move(entry));
                return;
            }
        }
        const std::uint32_t depth = entry.Depth;
        // The pair is pushed as Same before its contents, in diff -r order; its final state comes
        // through the end step.
        Push(std::move(entry));
        // Both identities stay in the ancestor sets only while the pair's contents are walked.
        FAncestors[0].insert(listings[0].Self);
        FAncestors[1].insert(listings[1].Self);
        WalkPair(path, depth + 1, listings[0], listings[1]);
        FAncestors[0].erase(listings[0].Self);
        FAncestors[1].erase(listings[1].Self);
        PushFolderEnd();
    }

    static constexpr const char* LoopMessage = "recursive directory loop";

    std::string FRoots[2];
    const TFolderCompareOptions& FOptions;
    const TFolderCompareCallbacks& FCallbacks;
    // The folders on the current path, per side, to notice a followed link leading back up.
    std::set<TFolderIdentity> FAncestors[2];
    std::deque<TStep> FSteps;
    std::vector<std::pair<std::size_t, bool>> FOpenFolders; // index, something below differs
    // FSeen counts entries pushed, FDelivered those handed to OnEntry.
    std::size_t FSeen = 0;
    std::size_t FDelivered = 0;
    // Read and written only on the walking thread, unlike FCancelJobs, which content threads read.
    bool FStopped = false;

    // FMutex guards FJobs and FClosing; FWork wakes workers for a job or the close, FDone wakes
    // the walking thread when a job finishes.
    std::mutex FMutex;
    std::condition_variable FWork;
    std::condition_variable FDone;
    std::deque<TJob> FJobs;
    bool FClosing = false;
    std::atomic<bool> FCancelJobs{false}; // a text comparison still running is not waited for
    std::vector<std::thread> FThreads;
};

} // namespace

// A regular file of size 0 is "regular empty file"; Missing, Other and any value outside the cases
// give "weird file".
std::string FileKindWord(TFileKind kind, std::int64_t size) {
    switch (kind) {
    case TFileKind::Regular:
        return size == 0 ? "regular empty file" : "regular file";
    case TFileKind::Folder:
        return "directory";
    case TFileKind::Link:
        return "symbolic link";
    case TFileKind::Fifo:
        return "fifo";
    case TFileKind::Socket:
        return "socket";
    case TFileKind::CharDevice:
        return "character special file";
    case TFileKind::BlockDevice:
        return "block special file";
    case TFileKind::Missing:
    case TFileKind::Other:
        break;
    }
    return "weird file";
}

bool CompareFolders(const std::string& root1, const std::string& root2,
                    const TFolderCompareOptions& options,
                    const TFolderCompareCallbacks& callbacks) {
    // The walker's destructor joins the content threads before this returns, also when Run throws.
    TWalker walker(root1, root2, options, callbacks);
    return walker.Run();
}

// Passing size for both sides means sizes never decide alone, so the files are always opened and
// compared; an error result becomes a TFileError naming the file on its side.
bool SameFileContents(const std::string& name1, const std::string& name2, std::int64_t size) {
    const TContentResult result = CompareContents(name1, name2, size, size);
    if (result.ErrorSide != 0)
        throw TFileError("Cannot read file \"" + (result.ErrorSide == 1 ? name1 : name2) +
                         "\": " + result.Error);
    return result.Same;
}
