#pragma once

#include "TCompareOptions.h"

#include <cstdint>
#include <functional>
#include <string>

// Compares two folder trees entry by entry, merged by relative path, in the order `diff -r` visits
// them: within a folder the names sorted by their bytes, a folder's contents right after the folder
// itself. No Qt; the caller sees each entry through a callback as soon as its state is known, so a
// window can fill while the walk goes on.

enum class TFolderEntryState : std::uint8_t { Same, Different, Only1, Only2, Error };

// What a name is on one side. Links are kinds of their own unless links are followed.
enum class TFileKind : std::uint8_t {
    Missing,
    Regular,
    Folder,
    Link,
    Fifo,
    Socket,
    CharDevice,
    BlockDevice,
    Other
};

// Why two entries present on both sides differ, in the terms diff -r reports them.
enum class TDifferenceReason : std::uint8_t {
    None,
    Contents,   // two files ("Files X and Y differ")
    LinkTarget, // two links ("Symbolic links X and Y differ")
    Kinds,      // different kinds, or two special files ("File X is a fifo while file Y is ...")
    Below       // a folder with a difference somewhere below it
};

struct TFolderSide {
    TFileKind Kind = TFileKind::Missing;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0; // nanoseconds since the epoch
};

struct TFolderEntry {
    std::string Path;        // relative to both roots, "/"-separated, never empty
    std::uint32_t Depth = 0; // 0 for the roots' own entries
    TFolderEntryState State = TFolderEntryState::Same;
    TDifferenceReason Reason = TDifferenceReason::None;
    TFolderSide Side1;
    TFolderSide Side2;
    // For an error: which side (1 or 2) could not be read, and the system's message.
    std::uint8_t ErrorSide = 0;
    std::string Error;
    // True when the entry's parent exists on one side only: diff -r reports the parent alone.
    bool InsideOneSided = false;

    bool IsFolderPair() const {
        return Side1.Kind == TFileKind::Folder && Side2.Kind == TFileKind::Folder;
    }
};

struct TFolderCompareOptions {
    // Same size and modification time count as same, without reading the files.
    bool Quick = false;
    // Follow symbolic links (a folder met again on its own path is an error entry, not a loop).
    bool FollowLinks = false;
    // Go into folder pairs; without it only the names at the top are compared.
    bool Recursive = true;
    // List the contents of a folder found on one side only.
    bool DescendOneSided = true;
    // Threads comparing file contents besides the walking thread; 0 compares on the caller's.
    unsigned ContentThreads = 1;
    // With any of these on, two text files whose bytes differ are compared again as text, and
    // count as the same when that comparison finds no difference (what the file comparison with
    // the same options shows). The bytes are always compared first. Quick mode reads no files.
    TCompareOptions Text;
};

// The word diff uses for a kind in "File X is a ... while file Y is a ...".
std::string FileKindWord(TFileKind kind, std::int64_t size);

struct TFolderCompareCallbacks {
    // Each entry, in diff -r order; index counts the entries from 0. A folder present on both sides
    // arrives before its contents with State Same; its final state follows through OnFolderDone.
    std::function<void(std::size_t index, const TFolderEntry& entry)> OnEntry;
    // The folder pair at index has been compared to its end; state is Same or Different.
    std::function<void(std::size_t index, TFolderEntryState state)> OnFolderDone;
    // Called often on the caller's thread with the entries seen so far; false stops the walk.
    std::function<bool(std::size_t entriesSeen)> OnProgress;
};

// Walks root1 and root2 (both must be folders; throws TFileError otherwise) and reports every
// entry. Unreadable entries become error entries; the walk goes on. Returns false when OnProgress
// stopped it.
bool CompareFolders(const std::string& root1, const std::string& root2,
                    const TFolderCompareOptions& options, const TFolderCompareCallbacks& callbacks);

// Whether two regular files hold the same bytes, read side by side and stopping at the first
// difference. Throws TFileError naming the file that cannot be read.
bool SameFileContents(const std::string& name1, const std::string& name2, std::int64_t size);
