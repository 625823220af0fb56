#pragma once

#include "TFolderCompare.h"

#include <sys/types.h>

#include <compare>
#include <string>
#include <vector>

// A folder as the file system identifies it, to notice a followed link that leads back up.
struct TFolderIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    auto operator<=>(const TFolderIdentity&) const = default;
};

// One name in a folder with what it is; Error holds the system's message when it could not be
// examined (a followed link that leads nowhere, a name removed meanwhile).
struct TListedName {
    std::string Name;
    TFolderSide Side;
    std::string Error;
};

struct TFolderListing {
    std::vector<TListedName> Items; // sorted by the bytes of their names
    TFolderIdentity Self;
    std::string Error; // the system's message when the folder could not be read
};

// Lists a folder; with followLinks a link counts as what it leads to.
TFolderListing ListFolder(const std::string& path, bool followLinks);

// The text of a symbolic link; error receives the system's message when it cannot be read.
std::string ReadLinkTarget(const std::string& path, std::string& error);
