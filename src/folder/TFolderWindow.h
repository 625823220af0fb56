#pragma once

#include "TFolderCompare.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QTreeView;
class TFolderModel;

// The folder comparison window: the two folders merged into one tree with each entry's state,
// sizes and times, filters for each state, counts in the status bar and Refresh. The tree fills
// while the walk runs; Escape stops it. Enter or a double-click on a pair of files hands the pair
// to OnOpenPair, which opens it in the file comparison; this window stays as it is, so the user
// comes back to the same tree. When ignore options are in force the status bar says so.
class TFolderWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit TFolderWindow(QWidget* parent = nullptr);
    ~TFolderWindow() override;

    // Compares the two folders (again), replacing what the window showed.
    void Compare(const QString& folder1, const QString& folder2);
    // Stops a running walk; the rows found so far stay.
    void Cancel() { FCancelled = true; }
    bool Walking() const { return FWalking; }

    const QString& Folder1() const { return FFolder1; }
    const QString& Folder2() const { return FFolder2; }
    // The status bar's text: the counts per state, or the walk's progress.
    QString StatusText() const;

    std::function<void(const QString& name1, const QString& name2)> OnOpenPair;
    // Asked before every walk, Refresh included: what text comparisons ignore at that moment (the
    // file comparison's choice). Text files equal under it count as the same.
    std::function<TCompareOptions()> IgnoreOptions;
    TFolderCompareOptions Options;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void FitValueColumns();
    void OpenRow(const QModelIndex& index);
    bool Progress(std::size_t seen);
    void ShowCounts();
    QString FullName(int side, const std::string& relative) const;

    TFolderModel* FModel = nullptr;
    QTreeView* FTree = nullptr;
    QLabel* FStatus = nullptr;
    QAction* act_refresh = nullptr;
    QAction* act_stop = nullptr;
    std::array<QAction*, 5> FFilters{};
    QString FFolder1;
    QString FFolder2;
    bool FWalking = false;
    bool FCancelled = false;
    bool FCloseAfterWalk = false;
    qint64 FLastPump = 0;
};
