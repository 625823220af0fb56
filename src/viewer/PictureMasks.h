#pragma once

#include <QString>

// The file names the picture view takes: "*.jpg;*.jpeg;*.gif;*.bmp".
QString PictureMasks();

// Whether a file name matches one file-name mask: its name part (without the extension) matches
// the mask's name part and its extension (the text after the last dot) the mask's extension, "*"
// standing for any run of characters and case being ignored. Any folder in fileName is ignored.
bool MatchesFileMask(const QString& fileName, const QString& mask);
// Whether it matches any of a list of masks separated by ";".
bool MatchesFileMasks(const QString& fileName, const QString& masks);
