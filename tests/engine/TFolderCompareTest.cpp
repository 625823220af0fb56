/*
 * Tests the recursive comparison of two folder trees. Each test builds trees "a" and "b" side by
 * side in a temporary folder through TTwoTrees, runs CompareFolders through Collect, and checks
 * the entries in the order they are delivered. Collect records every OnEntry call and later
 * patches a folder's row by index when OnFolderDone reports its final state. It also stops the
 * walk through OnProgress once a given count is reached. The cases cover the order of nested
 * paths, one-sided folders, kinds, links and loops, quick and threaded content checks, stopping, a
 * root that is no folder, unreadable entries and names with arbitrary bytes.
 */
#include "TFolderCompare.h"

#include "EngineError.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Two trees side by side in a test folder: "a" and "b".
class TTwoTrees {
public:
    // Both roots are made up front, so a side with no entries still exists as an empty folder; the
    // helpers below only ever build paths under these two roots.
    TTwoTrees() {
        ::mkdir(Root('a').c_str(), 0755);
        ::mkdir(Root('b').c_str(), 0755);
    }
    std::string Root(char side) const { return FFolder.Path() + "/" + side; }
    std::string Path(char side, const std::string& relative) const {
        return Root(side) + "/" + relative;
    }
    // TTestFolder takes a path relative to the test folder, so the side letter becomes the first
    // component: File('a', "deep/er/f", ...) writes "a/deep/er/f".
    void File(char side, const std::string& relative, const std::string& bytes) const {
        FFolder.Write(std::string(1, side) + "/" + relative, bytes);
    }
    void Folder(char side, const std::string& relative) const {
        // An ASSERT inside a void helper returns only from the helper, while gtest records the
        // failure with the relative path streamed after it.
        ASSERT_EQ(::mkdir(Path(side, relative).c_str(), 0755), 0) << relative;
    }
    void Link(char side, const std::string& relative, const std::string& target) const {
        // The target is stored as given and resolves relative to the link's own folder, so a
        // target such as "target" need not exist.
        ASSERT_EQ(::symlink(target.c_str(), Path(side, relative).c_str()), 0) << relative;
    }
    void Fifo(char side, const std::string& relative) const {
        ASSERT_EQ(::mkfifo(Path(side, relative).c_str(), 0644), 0) << relative;
    }
    void SetTime(char side, const std::string& relative, std::int64_t seconds) const {
        // Access and modification time are both set to whole seconds, so quick mode sees the two
        // sides' times as exactly equal or exactly different.
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, Path(side, relative).c_str(), times, 0), 0);
    }
    const std::string& Base() const { return FFolder.Path(); }

private:
    TTestFolder FFolder;
};

// The comparable part of an entry; the defaulted == lets EXPECT_EQ compare whole vectors, and the
// operator<< below prints the enums as numbers when they differ.
struct TSeen {
    std::string Path;
    TFolderEntryState State;
    TDifferenceReason Reason;
    bool operator==(const TSeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TSeen& seen) {
    return out << seen.Path << ":" << static_cast<int>(seen.State) << "/"
               << static_cast<int>(seen.Reason);
}

// The entries in the order delivered, with each folder pair's final state folded in.
struct TCollected {
    // Rows with each folder's final state and reason patched in by OnFolderDone.
    std::vector<TSeen> Entries;
    // Each entry exactly as delivered; a folder's State here is the one it had at delivery,
    // because OnFolderDone touches only Entries.
    std::vector<TFolderEntry> Full;
    // CompareFolders' return value; it is false when OnProgress asked the walk to stop.
    bool Completed = false;
};

TCollected Collect(const TTwoTrees& trees, TFolderCompareOptions options = {},
                   std::size_t stopAfter = SIZE_MAX) {
    TCollected collected;
    TFolderCompareCallbacks callbacks;
    callbacks.OnEntry = [&](std::size_t index, const TFolderEntry& entry) {
        // Indices must arrive consecutively from zero, so every entry lands at the index that
        // OnFolderDone later names.
        EXPECT_EQ(index, collected.Entries.size());
        collected.Entries.push_back({entry.Path, entry.State, entry.Reason});
        collected.Full.push_back(entry);
    };
    // A folder is delivered before its contents, and its final state arrives afterwards by index.
    // A Different folder is given reason Below here so that the expectations can state it.
    callbacks.OnFolderDone = [&](std::size_t index, TFolderEntryState state) {
        ASSERT_LT(index, collected.Entries.size());
        collected.Entries[index].State = state;
        if (state == TFolderEntryState::Different)
            collected.Entries[index].Reason = TDifferenceReason::Below;
    };
    // Returning false asks the walk to stop; with the default SIZE_MAX it never does.
    callbacks.OnProgress = [&](std::size_t seen) { return seen < stopAfter; };
    collected.Completed = CompareFolders(trees.Root('a'), trees.Root('b'), options, callbacks);
    return collected;
}

using S = TFolderEntryState;
using R = TDifferenceReason;

TEST(FolderCompareTest, MergesNestedTreesInDiffOrderWithFolderStates) {
    TTwoTrees trees;
    for (const char side : {'a', 'b'}) {
        trees.Folder(side, "same");
        trees.File(side, "same/x", "one\n");
        trees.Folder(side, "deep");
        trees.Folder(side, "deep/er");
        trees.Folder(side, "empty");
        trees.File(side, "B", "upper case sorts first\n");
    }
    trees.File('a', "deep/er/f", "1\n");
    trees.File('b', "deep/er/f", "2\n");
    trees.File('a', "deep/er/g", "only in a\n");
    trees.File('b', "deep/er/h", "only in b\n");
    trees.Folder('a', "gone");
    trees.File('a', "gone/inner", "x");
    trees.File('a', "same size", "abc");
    trees.File('b', "same size", "abd");

    const TCollected seen = Collect(trees);
    ASSERT_TRUE(seen.Completed);
    // Names are sorted byte-wise within a folder, so "B" precedes the lowercase names. Each folder
    // is followed at once by its subtree, so "same/x" comes before "same size". "deep" and
    // "deep/er" differ only through files below them, the empty folder is Same, and "gone/inner"
    // is Only1 like its folder.
    const std::vector<TSeen> expected = {
        {"B", S::Same, R::None},
        {"deep", S::Different, R::Below},
        {"deep/er", S::Different, R::Below},
        {"deep/er/f", S::Different, R::Contents},
        {"deep/er/g", S::Only1, R::None},
        {"deep/er/h", S::Only2, R::None},
        {"empty", S::Same, R::None},
        {"gone", S::Only1, R::None},
        {"gone/inner", S::Only1, R::None},
        {"same", S::Same, R::None},
        {"same/x", S::Same, R::None},
        {"same size", S::Different, R::Contents},
    };
    EXPECT_EQ(seen.Entries, expected);
    // Index 8 is "gone/inner", which lies inside a folder present on side a only; index 7 is
    // "gone" itself, which is not inside such a folder.
    EXPECT_TRUE(seen.Full[8].InsideOneSided);
    EXPECT_FALSE(seen.Full[7].InsideOneSided);
    // Index 2 is "deep/er", delivered with Depth 2.
    EXPECT_EQ(seen.Full[2].Depth, 2u);
    // "B" holds "upper case sorts first\n", which is 23 bytes.
    EXPECT_EQ(seen.Full[0].Side1.Size, 23);
}

// With DescendOneSided off, a folder present on one side only is still delivered, but its contents
// are not.
TEST(FolderCompareTest, OneSidedFoldersAreNotListedWhenAskedSo) {
    TTwoTrees trees;
    trees.Folder('b', "new");
    trees.File('b', "new/file", "x");
    TFolderCompareOptions options;
    options.DescendOneSided = false;
    const std::vector<TSeen> expected = {{"new", S::Only2, R::None}};
    EXPECT_EQ(Collect(trees, options).Entries, expected);
}

// Special files and entries of different kinds are judged without reading contents. A file against
// a folder, a link against a file and even two fifos count as Kinds differences. Links compare by
// their target text, and the contents of "clash" on side b are not listed, because side a has a
// file there.
TEST(FolderCompareTest, KindsLinksAndSpecialFilesAreComparedUnopened) {
    TTwoTrees trees;
    trees.File('a', "clash", "a file");
    trees.Folder('b', "clash");
    trees.File('b', "clash/inside", "x");
    trees.Fifo('a', "pipe");
    trees.Fifo('b', "pipe");
    trees.Link('a', "same link", "target");
    trees.Link('b', "same link", "target");
    trees.Link('a', "other link", "one");
    trees.Link('b', "other link", "two");
    trees.Link('a', "link or file", "clash");
    trees.File('b', "link or file", "clash");

    const std::vector<TSeen> expected = {
        {"clash", S::Different, R::Kinds},
        {"link or file", S::Different, R::Kinds},
        {"other link", S::Different, R::LinkTarget},
        {"pipe", S::Different, R::Kinds},
        {"same link", S::Same, R::None},
    };
    const TCollected seen = Collect(trees);
    EXPECT_EQ(seen.Entries, expected);
    EXPECT_EQ(seen.Full[0].Side1.Kind, TFileKind::Regular);
    EXPECT_EQ(seen.Full[0].Side2.Kind, TFileKind::Folder);
    // Full[3] is "pipe"; FileKindWord with 0 gives "fifo" for its kind.
    EXPECT_EQ(FileKindWord(seen.Full[3].Side1.Kind, 0), "fifo");
}

// With FollowLinks on, "to d" is walked like the folder it points to. "d/up" points back to the
// side's root, which is an ancestor of itself, so it is reported as an Error with a loop message
// instead of being walked again.
TEST(FolderCompareTest, FollowedLinksStopAtALoop) {
    TTwoTrees trees;
    for (const char side : {'a', 'b'}) {
        trees.Folder(side, "d");
        trees.File(side, "d/f", "same");
        trees.Link(side, "d/up", "..");
        trees.Link(side, "to d", "d");
    }
    TFolderCompareOptions options;
    options.FollowLinks = true;
    const TCollected seen = Collect(trees, options);
    ASSERT_TRUE(seen.Completed);
    const std::vector<TSeen> expected = {
        {"d", S::Different, R::Below}, {"d/f", S::Same, R::None},
        {"d/up", S::Error, R::None},   {"to d", S::Different, R::Below},
        {"to d/f", S::Same, R::None},  {"to d/up", S::Error, R::None},
    };
    EXPECT_EQ(seen.Entries, expected);
    EXPECT_EQ(seen.Full[2].Error, "recursive directory loop");
}

// Quick mode decides by size and modification time without reading. Equal size and time count as
// Same even when the bytes differ, and a differing time counts as Contents. A full comparison
// gives the opposite result for both pairs.
TEST(FolderCompareTest, QuickModeTrustsSizeAndTime) {
    TTwoTrees trees;
    trees.File('a', "equal time", "abc");
    trees.File('b', "equal time", "xyz");
    trees.File('a', "other time", "abc");
    trees.File('b', "other time", "abc");
    trees.SetTime('a', "equal time", 1000);
    trees.SetTime('b', "equal time", 1000);
    trees.SetTime('a', "other time", 1000);
    trees.SetTime('b', "other time", 2000);
    TFolderCompareOptions options;
    options.Quick = true;
    const std::vector<TSeen> quick = {{"equal time", S::Same, R::None},
                                      {"other time", S::Different, R::Contents}};
    EXPECT_EQ(Collect(trees, options).Entries, quick);
    const std::vector<TSeen> full = {{"equal time", S::Different, R::Contents},
                                     {"other time", S::Same, R::None}};
    EXPECT_EQ(Collect(trees).Entries, full);
}

// There are five folders of 60 files each, plus "big": 5 + 300 + 1 gives the 306 entries. The
// threaded run must deliver exactly the list that the serial run gives.
TEST(FolderCompareTest, ContentThreadsKeepTheOrderAndTheResults) {
    TTwoTrees trees;
    for (int folder = 0; folder < 5; ++folder) {
        const std::string name = "f" + std::to_string(folder);
        trees.Folder('a', name);
        trees.Folder('b', name);
        for (int i = 0; i < 60; ++i) {
            const std::string file = name + "/" + std::to_string(i);
            const std::string text(static_cast<std::size_t>(100 + i), 'x');
            trees.File('a', file, text);
            // Each file with i % 7 == 3 is shifted by one byte and keeps its size, so only reading
            // the contents can tell it apart.
            trees.File('b', file, i % 7 == 3 ? text.substr(1) + "y" : text);
        }
    }
    // A large pair goes through the mapped comparison.
    trees.File('a', "big", std::string(300 * 1024, 'q'));
    // The large pair differs only in its last byte, so the comparison has to read to the very end.
    trees.File('b', "big", std::string(300 * 1024 - 1, 'q') + "r");
    TFolderCompareOptions serial;
    serial.ContentThreads = 0;
    TFolderCompareOptions threaded;
    threaded.ContentThreads = 2;
    const TCollected one = Collect(trees, serial);
    EXPECT_EQ(one.Entries.size(), 306u);
    // Index 0 is "big", which sorts before "f0". Index 4 is "f0/10" after "f0", "f0/0" and "f0/1",
    // and it differs because 10 % 7 == 3.
    EXPECT_EQ(one.Entries.front().State, S::Different);
    EXPECT_EQ(one.Entries.at(4).State, S::Different); // f0/11 sorts before f0/2
    EXPECT_EQ(Collect(trees, threaded).Entries, one.Entries);
}

// OnProgress refuses once 10 entries are seen, so the walk returns false having delivered at most
// 10.
TEST(FolderCompareTest, StoppingEndsTheWalkEarly) {
    TTwoTrees trees;
    for (int i = 0; i < 50; ++i) {
        trees.File('a', std::to_string(i), "x");
        trees.File('b', std::to_string(i), "x");
    }
    const TCollected seen = Collect(trees, {}, 10);
    EXPECT_FALSE(seen.Completed);
    EXPECT_LE(seen.Entries.size(), 10u);
}

TEST(FolderCompareTest, ARootThatIsNoFolderIsAnError) {
    TTwoTrees trees;
    trees.File('a', "file", "x");
    // A root that is a file makes CompareFolders throw TFileError; empty callbacks suffice because
    // nothing is delivered.
    EXPECT_THROW(CompareFolders(trees.Path('a', "file"), trees.Root('b'), {}, {}), TFileError);
}

// Rights only matter to a user without them: the walk runs in a child process as nobody.
TEST(FolderCompareTest, UnreadableEntriesAreErrorsAndTheWalkGoesOn) {
    // Only root can switch to another user id, so ordinary runs skip this test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to become another user";
    TTwoTrees trees;
    ::chmod(trees.Base().c_str(), 0755);
    for (const char side : {'a', 'b'}) {
        trees.Folder(side, "closed");
        trees.File(side, "closed/x", "x");
        trees.File(side, "secret", "s");
        trees.File(side, "z", "z");
    }
    ::chmod(trees.Path('a', "closed").c_str(), 0);
    ::chmod(trees.Path('b', "secret").c_str(), 0);
    // The rights are dropped in a forked child so that the test process keeps root. The child
    // reports through its exit status, because gtest failures inside it would not reach the
    // parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit status 3 marks a failed switch of ids, kept apart from 1, which means wrong
        // results.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        // Expected: "closed" fails on side 1 and its contents are not listed, "secret" fails on
        // side 2, and "z" is still compared as Same, so an error does not end the walk.
        const TCollected seen = Collect(trees);
        const bool right = seen.Entries.size() == 3 && seen.Entries[0].State == S::Error &&
                           seen.Full[0].ErrorSide == 1 && seen.Entries[1].State == S::Error &&
                           seen.Full[1].ErrorSide == 2 && seen.Entries[2].Path == "z" &&
                           seen.Entries[2].State == S::Same && !seen.Full[0].Error.empty();
        ::_exit(right ? 0 : 1);
    }
    int status = 0;
    // The parent waits for the child and passes only if the child exited normally with status 0.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A name with a semicolon, spaces and bytes that are not valid UTF-8 must reach OnEntry unchanged.
TEST(FolderCompareTest, NamesKeepTheirBytes) {
    TTwoTrees trees;
    const std::string odd = "semi;colon \xff\xfe name";
    trees.File('a', odd, "1");
    trees.File('b', odd, "2");
    const std::vector<TSeen> expected = {{odd, S::Different, R::Contents}};
    EXPECT_EQ(Collect(trees).Entries, expected);
}

} // namespace
