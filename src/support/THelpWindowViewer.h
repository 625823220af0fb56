#pragma once

#include "THelpViewer.h"

#include <memory>

class THelpWindow;

// The program's own help viewer: one help window, opened on the first request and reused while
// requests name the same help file. A file that cannot be read as help makes requests do nothing.
class THelpWindowViewer : public THelpViewer {
public:
    THelpWindowViewer();
    ~THelpWindowViewer() override;
    THelpWindowViewer(const THelpWindowViewer&) = delete;
    THelpWindowViewer& operator=(const THelpWindowViewer&) = delete;

    void ShowContext(const QString& helpFile, int context) override;
    void ShowTableOfContents(const QString& helpFile) override;
    void ShowTopic(const QString& helpFile, const QString& topic) override;
    void ShowKeyword(const QString& helpFile, const QString& keyword) override;
    void CloseAll() override;

    // The open help window, or null (tests look at the page it shows).
    THelpWindow* Window() const { return FWindow.get(); }

private:
    // The window for helpFile, loading it when needed; null when the file cannot be read.
    THelpWindow* WindowFor(const QString& helpFile);
    // Shows the window above the others and usable even while a modal dialog runs.
    static void Present(THelpWindow& window);

    std::unique_ptr<THelpWindow> FWindow;
};
