#include "THelpWindowViewer.h"

#include "THelpWindow.h"

#include <QApplication>
#include <QWindow>

THelpWindowViewer::THelpWindowViewer() = default;

THelpWindowViewer::~THelpWindowViewer() = default;

THelpWindow* THelpWindowViewer::WindowFor(const QString& helpFile) {
    if (FWindow && FWindow->HelpFile() == helpFile)
        return FWindow.get();
    FWindow.reset();
    auto window = std::make_unique<THelpWindow>(helpFile);
    if (!window->IsValid())
        return nullptr;
    FWindow = std::move(window);
    return FWindow.get();
}

void THelpWindowViewer::Present(THelpWindow& window) {
    window.show();
    // A modal dialog (the open-files or options dialog) blocks every window that is not its own.
    // Help opened from it must stay readable and clickable, so the window is made the dialog's
    // transient child for as long as the dialog runs; it is not its Qt child, so closing the
    // dialog does not close the help.
    QWindow* handle = window.windowHandle();
    const QWidget* modal = QApplication::activeModalWidget();
    if (handle != nullptr)
        handle->setTransientParent(modal != nullptr && modal != &window ? modal->windowHandle()
                                                                        : nullptr);
    window.raise();
    window.activateWindow();
}

void THelpWindowViewer::ShowContext(const QString& helpFile, int context) {
    THelpWindow* window = WindowFor(helpFile);
    if (window == nullptr)
        return;
    window->ShowContext(context);
    Present(*window);
}

void THelpWindowViewer::ShowTableOfContents(const QString& helpFile) {
    THelpWindow* window = WindowFor(helpFile);
    if (window == nullptr)
        return;
    window->ShowTableOfContents();
    Present(*window);
}

void THelpWindowViewer::ShowTopic(const QString& helpFile, const QString& topic) {
    THelpWindow* window = WindowFor(helpFile);
    if (window == nullptr)
        return;
    window->ShowTopic(topic);
    Present(*window);
}

void THelpWindowViewer::ShowKeyword(const QString& helpFile, const QString& keyword) {
    THelpWindow* window = WindowFor(helpFile);
    if (window == nullptr)
        return;
    window->ShowKeyword(keyword);
    Present(*window);
}

void THelpWindowViewer::CloseAll() {
    FWindow.reset();
}
