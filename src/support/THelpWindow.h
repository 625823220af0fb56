#pragma once

#include <QMainWindow>
#include <QModelIndex>
#include <QTemporaryDir>
#include <QUrl>

class QHelpEngine;
class QLineEdit;
class QListView;
class QModelIndex;
class QTabWidget;
class QTreeView;
class THelpBrowser;

// A window showing one help file (Qt compressed help, .qch): its table of contents and index on
// the left, the page on the right, with Back, Forward and Contents. Help contexts are found through
// the help file's own map: the keyword whose identifier is ContextIdentifier(context).
//
// The help engine keeps its register of help files in a collection file; the window makes its own
// in a temporary folder, so it writes nothing into the user's profile and several running copies
// of the program do not share one.
class THelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit THelpWindow(const QString& helpFile, QWidget* parent = nullptr);
    ~THelpWindow() override;

    // False when the file could not be read as help; such a window shows nothing.
    bool IsValid() const { return FValid; }
    const QString& HelpFile() const { return FHelpFile; }

    // Opens the page of a context; a context without a page opens the contents (returns false).
    bool ShowContext(int context);
    // Shows the contents tab, and the start page when no page is open yet.
    void ShowTableOfContents();
    // Opens a page by its path inside the help file ("options.html", "options.html#colours"); a
    // missing page opens the contents (returns false).
    bool ShowTopic(const QString& topic);
    // Shows the index with the keyword typed into its search box.
    void ShowKeyword(const QString& keyword);

    // The page of a context, or an empty URL when the help file maps no page to it.
    QUrl PageForContext(int context) const;
    // The open page.
    QUrl CurrentPage() const;
    // True while the index tab is in front; the text in the index's search box.
    bool IsIndexShown() const;
    QString IndexText() const;

    // "vantreldiff.context.<number>".
    static QString ContextIdentifier(int context);

private:
    bool LoadHelpFile();
    void BuildWidgets();
    void BuildToolBar();
    QUrl TopicUrl(const QString& topic) const;
    bool PageExists(const QUrl& url) const;
    void OpenPage(const QUrl& url);
    void FilterIndex(const QString& text);
    void OpenIndexEntry(const QModelIndex& index);
    void OpenContentsEntry(const QModelIndex& index);
    // Makes the contents entry of the page shown the current one; none when it has no entry.
    void MarkContentsEntry(const QUrl& url);
    QModelIndex ContentsEntryOf(const QUrl& page, const QModelIndex& parent) const;

    QString FHelpFile;
    QString FNamespace;
    bool FValid = false;
    QTemporaryDir FCollectionFolder;
    QHelpEngine* FEngine = nullptr; // Qt child, made after the views so that it outlives them
    QTabWidget* FTabs = nullptr;
    QTreeView* FContents = nullptr;
    QLineEdit* FIndexText = nullptr;
    QListView* FIndex = nullptr;
    THelpBrowser* FBrowser = nullptr;
};
