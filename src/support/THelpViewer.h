#pragma once

#include <QString>

// What shows the help: the help system hands every request to one viewer, naming the help file
// it chose. A viewer that cannot read the file does nothing.
class THelpViewer {
public:
    virtual ~THelpViewer() = default;

    // Opens the file at the page mapped to a help context number.
    virtual void ShowContext(const QString& helpFile, int context) = 0;
    virtual void ShowTableOfContents(const QString& helpFile) = 0;
    // Opens the page named by topic, a path inside the help file ("options.html#colours").
    virtual void ShowTopic(const QString& helpFile, const QString& topic) = 0;
    // Opens the index at the keyword.
    virtual void ShowKeyword(const QString& helpFile, const QString& keyword) = 0;
    // Closes every help window the viewer has open.
    virtual void CloseAll() = 0;
};
