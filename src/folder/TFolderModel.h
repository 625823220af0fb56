#pragma once

#include "TFolderCompare.h"

#include <QAbstractItemModel>
#include <QDateTime>

#include <array>
#include <cstdint>
#include <vector>

// The merged tree of a folder comparison as the folder window shows it. Entries arrive in the
// walk's order (a folder before its contents) and rows appear as they come; a filter hides the
// states the user does not want to see, keeping every folder that holds a shown entry.
class TFolderModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    enum TColumn : int { ColName, ColState, ColSize1, ColTime1, ColSize2, ColTime2, ColCount };

    explicit TFolderModel(QObject* parent = nullptr);

    // Forgets every entry.
    void Clear();
    // The walk's callbacks.
    void AddEntry(const TFolderEntry& entry);
    void FolderDone(std::size_t index, TFolderEntryState state);

    // Which states are shown; a change rebuilds the rows.
    void SetShown(TFolderEntryState state, bool shown);
    bool Shown(TFolderEntryState state) const;

    // Entries per final state (folder pairs included once they are done).
    std::size_t Count(TFolderEntryState state) const;
    std::size_t EntryCount() const { return FNodes.size(); }
    // The entry a row shows; nullptr for an invalid index.
    const TFolderEntry* EntryAt(const QModelIndex& index) const;
    // The row of the entry with this relative path, if it is shown.
    QModelIndex IndexOfPath(const std::string& path) const;

    static QString StateText(TFolderEntryState state, bool pending);
    // A size and a modification time as the size and time columns show them.
    static QString SizeText(qint64 size);
    static QString TimeText(const QDateTime& time);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    static constexpr std::int32_t NoParent = -1;
    struct TNode {
        TFolderEntry Entry;
        std::int32_t Parent = NoParent;
        std::int32_t Row = -1; // place among the parent's shown children; -1 while hidden
        bool Pending = false;  // a folder pair whose contents are still being compared
        std::vector<std::int32_t> Shown;
    };

    bool Passes(const TNode& node) const;
    std::vector<std::int32_t>& ShownChildren(std::int32_t parent);
    const std::vector<std::int32_t>& ShownChildren(std::int32_t parent) const;
    QModelIndex IndexOfNode(std::int32_t node, int column = 0) const;
    // Shows a node at the end of its parent's rows, and its hidden ancestors first.
    void ShowAtEnd(std::int32_t node);
    void Rebuild();
    QVariant Display(const TNode& node, int column) const;

    std::vector<TNode> FNodes;
    std::vector<std::int32_t> FTopShown;
    std::vector<std::int32_t> FOpenFolders; // by depth, the folder an entry of that depth is in
    std::array<bool, 5> FShown{true, true, true, true, true};
    std::array<std::size_t, 5> FCounts{};
};
