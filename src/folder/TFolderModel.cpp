/*
 * Keeps every entry of a folder comparison in FNodes in arrival order and shows a filtered tree of
 * them to Qt views. Each node records its parent's index, its row among its parent's shown
 * children (or -1), and the list of its own shown children; FTopShown plays that list for the top
 * level. AddEntry and FolderDone add and remove rows one at a time as the walk reports entries,
 * while SetShown throws the row lists away and rebuilds them. A QModelIndex carries the node's
 * index in FNodes as its internal id, so index, parent and data find nodes directly.
 */
#include "TFolderModel.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QLocale>

namespace {

// The state's enum value indexes FShown and FCounts, both arrays of five.
std::size_t Slot(TFolderEntryState state) {
    return static_cast<std::size_t>(state);
}

// Takes what follows the last '/', or the whole path when there is none, so "a/b/c.txt" shows as
// "c.txt".
QString NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Names are bytes; the file system's encoding turns them into text, and back when opened.
    return QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size()));
}

// Folders and missing sides leave the cell empty; every other kind shows its size in the locale's
// format.
QVariant SizeOf(const TFolderSide& side) {
    if (side.Kind == TFileKind::Missing || side.Kind == TFileKind::Folder)
        return {};
    return TFolderModel::SizeText(static_cast<qint64>(side.Size));
}

// ModifiedNs counts nanoseconds; dividing by a million gives the milliseconds QDateTime takes,
// dropping the sub-millisecond part.
QVariant TimeOf(const TFolderSide& side) {
    if (side.Kind == TFileKind::Missing)
        return {};
    return TFolderModel::TimeText(QDateTime::fromMSecsSinceEpoch(side.ModifiedNs / 1'000'000));
}

// Same gets an invalid colour, which data turns into no brush, so those rows keep the view's
// default text colour.
QColor StateColour(TFolderEntryState state) {
    switch (state) {
    case TFolderEntryState::Different:
        return QColor(0xb0, 0x00, 0x00);
    case TFolderEntryState::Only1:
        return QColor(0x00, 0x60, 0xb0);
    case TFolderEntryState::Only2:
        return QColor(0x00, 0x80, 0x30);
    case TFolderEntryState::Error:
        return QColor(0xa0, 0x50, 0x00);
    case TFolderEntryState::Same:
        break;
    }
    return {};
}

} // namespace

TFolderModel::TFolderModel(QObject* parent) : QAbstractItemModel(parent) {}

// FShown is left alone, so the user's filters carry over to the next comparison.
void TFolderModel::Clear() {
    beginResetModel();
    FNodes.clear();
    FTopShown.clear();
    FOpenFolders.clear();
    FCounts.fill(0);
    endResetModel();
}

// A folder pair still being compared is shown whatever the filters, since its final state is not
// known yet.
bool TFolderModel::Passes(const TNode& node) const {
    return node.Pending || FShown[Slot(node.Entry.State)];
}

std::vector<std::int32_t>& TFolderModel::ShownChildren(std::int32_t parent) {
    return parent == NoParent ? FTopShown : FNodes[static_cast<std::size_t>(parent)].Shown;
}

const std::vector<std::int32_t>& TFolderModel::ShownChildren(std::int32_t parent) const {
    return parent == NoParent ? FTopShown : FNodes[static_cast<std::size_t>(parent)].Shown;
}

// A node that already has a row returns at once. Parents are shown first because beginInsertRows
// needs a valid index for the parent; rows are always appended, which keeps the order in which
// entries arrive.
void TFolderModel::ShowAtEnd(std::int32_t node) {
    TNode& item = FNodes[static_cast<std::size_t>(node)];
    if (item.Row >= 0)
        return;
    if (item.Parent != NoParent)
        ShowAtEnd(item.Parent);
    std::vector<std::int32_t>& rows = ShownChildren(item.Parent);
    const int row = static_cast<int>(rows.size());
    beginInsertRows(IndexOfNode(item.Parent), row, row);
    rows.push_back(node);
    FNodes[static_cast<std::size_t>(node)].Row = row;
    endInsertRows();
}

void TFolderModel::AddEntry(const TFolderEntry& entry) {
    // Depth 0 and 1 both map to the top level. Cutting FOpenFolders to depth closes the folders
    // the walk has left: after folder a (Depth 1) and a/b (Depth 2) it holds [a, b]; a later entry
    // of Depth 2 cuts it to [a] and goes under a, one of Depth 1 cuts it to [] and goes to the
    // top.
    const std::size_t depth = entry.Depth == 0 ? 0 : entry.Depth - 1;
    FOpenFolders.resize(std::min(FOpenFolders.size(), depth));
    TNode node;
    node.Entry = entry;
    node.Parent = FOpenFolders.empty() ? NoParent : FOpenFolders.back();
    // A folder pair reported as Same gets its real state only once its contents are compared, so
    // it is counted in FolderDone instead.
    node.Pending = entry.IsFolderPair() && entry.State == TFolderEntryState::Same;
    if (!node.Pending)
        ++FCounts[Slot(entry.State)];
    // A folder on either side opens a level, so entries below a folder that exists on one side
    // only still nest under it.
    const bool folder =
        entry.Side1.Kind == TFileKind::Folder || entry.Side2.Kind == TFileKind::Folder;
    const auto id = static_cast<std::int32_t>(FNodes.size());
    FNodes.push_back(std::move(node));
    // It is pushed only when the stack holds exactly the levels above it, so its position in
    // FOpenFolders equals its depth.
    if (folder && FOpenFolders.size() == depth)
        FOpenFolders.push_back(id);
    if (Passes(FNodes.back()))
        ShowAtEnd(id);
}

// Out-of-range indexes are ignored. The index is the node's position in FNodes, which is its order
// of arrival through AddEntry.
void TFolderModel::FolderDone(std::size_t index, TFolderEntryState state) {
    if (index >= FNodes.size())
        return;
    TNode& node = FNodes[index];
    node.Pending = false;
    node.Entry.State = state;
    // A Different folder pair is marked as different because of something below it.
    node.Entry.Reason =
        state == TFolderEntryState::Different ? TDifferenceReason::Below : TDifferenceReason::None;
    ++FCounts[Slot(state)];
    const auto id = static_cast<std::int32_t>(index);
    // A hidden node has no row to repaint or remove.
    if (node.Row < 0)
        return;
    // A node that still passes the filter, or keeps shown children, stays in place and only has
    // all its columns repainted with the new state.
    if (Passes(node) || !node.Shown.empty()) {
        Q_EMIT dataChanged(IndexOfNode(id, 0), IndexOfNode(id, ColCount - 1));
        return;
    }
    // Its contents are done, so it is the last row of its parent.
    std::vector<std::int32_t>& rows = ShownChildren(node.Parent);
    const int row = node.Row;
    // pop_back relies on the row being last; Shown is empty here, so no child rows go with it.
    beginRemoveRows(IndexOfNode(node.Parent), row, row);
    rows.pop_back();
    FNodes[index].Row = -1;
    endRemoveRows();
}

void TFolderModel::SetShown(TFolderEntryState state, bool shown) {
    // Setting a state to what it already is does nothing; any change lays out all rows afresh
    // instead of inserting or removing them one by one.
    if (FShown[Slot(state)] == shown)
        return;
    FShown[Slot(state)] = shown;
    Rebuild();
}

bool TFolderModel::Shown(TFolderEntryState state) const {
    return FShown[Slot(state)];
}

std::size_t TFolderModel::Count(TFolderEntryState state) const {
    return FCounts[Slot(state)];
}

// Contents follow their folder in FNodes, so one backward pass finds which folders hold a shown
// entry, and one forward pass lays the rows out in the walk's order.
void TFolderModel::Rebuild() {
    beginResetModel();
    std::vector<bool> visible(FNodes.size(), false);
    for (std::size_t i = FNodes.size(); i-- > 0;) {
        // visible[i] may already be true from a child met earlier in this backward pass; a visible
        // node then marks its parent in turn.
        visible[i] = visible[i] || Passes(FNodes[i]);
        const std::int32_t parent = FNodes[i].Parent;
        if (visible[i] && parent != NoParent)
            visible[static_cast<std::size_t>(parent)] = true;
    }
    FTopShown.clear();
    // Every row list is emptied and every Row reset before the forward pass fills them again.
    for (TNode& node : FNodes) {
        node.Shown.clear();
        node.Row = -1;
    }
    // A parent comes before its contents, so it is appended to its own parent's list before its
    // children are appended to its list.
    for (std::size_t i = 0; i < FNodes.size(); ++i) {
        if (!visible[i])
            continue;
        std::vector<std::int32_t>& rows = ShownChildren(FNodes[i].Parent);
        FNodes[i].Row = static_cast<std::int32_t>(rows.size());
        rows.push_back(static_cast<std::int32_t>(i));
    }
    endResetModel();
}

const TFolderEntry* TFolderModel::EntryAt(const QModelIndex& index) const {
    if (!index.isValid())
        return nullptr;
    return &FNodes[static_cast<std::size_t>(index.internalId())].Entry;
}

QModelIndex TFolderModel::IndexOfPath(const std::string& path) const {
    // A linear search that returns the first shown node with this path; a hidden match gives an
    // invalid index.
    for (std::size_t i = 0; i < FNodes.size(); ++i)
        if (FNodes[i].Entry.Path == path && FNodes[i].Row >= 0)
            return IndexOfNode(static_cast<std::int32_t>(i));
    return {};
}

QModelIndex TFolderModel::IndexOfNode(std::int32_t node, int column) const {
    // NoParent maps to the invalid index Qt uses for the root.
    if (node == NoParent)
        return {};
    return createIndex(FNodes[static_cast<std::size_t>(node)].Row, column,
                       static_cast<quintptr>(node));
}

QModelIndex TFolderModel::index(int row, int column, const QModelIndex& parent) const {
    // The parent index's internal id names the parent node, whose Shown list gives the children;
    // the new index carries the child's own node index.
    const std::int32_t owner =
        parent.isValid() ? static_cast<std::int32_t>(parent.internalId()) : NoParent;
    const std::vector<std::int32_t>& rows = ShownChildren(owner);
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || column < 0 || column >= ColCount)
        return {};
    return createIndex(row, column, static_cast<quintptr>(rows[static_cast<std::size_t>(row)]));
}

QModelIndex TFolderModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    // The parent node comes from the child's Parent field, and its row from that node's Row.
    return IndexOfNode(FNodes[static_cast<std::size_t>(child.internalId())].Parent);
}

int TFolderModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children, as tree views expect.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const std::int32_t owner =
        parent.isValid() ? static_cast<std::int32_t>(parent.internalId()) : NoParent;
    return static_cast<int>(ShownChildren(owner).size());
}

int TFolderModel::columnCount(const QModelIndex& /*parent*/) const {
    return ColCount;
}

QString TFolderModel::SizeText(qint64 size) {
    // The system locale groups the digits, so 1234567 may read 1,234,567 in an English locale.
    return QLocale::system().toString(size);
}

QString TFolderModel::TimeText(const QDateTime& time) {
    return QLocale::system().toString(time, QLocale::ShortFormat);
}

QString TFolderModel::StateText(TFolderEntryState state, bool pending) {
    // A pending folder pair reads Comparing... whatever its state; the Error state, and any value
    // outside the listed states, reads Error.
    if (pending)
        return QStringLiteral("Comparing...");
    switch (state) {
    case TFolderEntryState::Same:
        return QStringLiteral("Same");
    case TFolderEntryState::Different:
        return QStringLiteral("Different");
    case TFolderEntryState::Only1:
        return QStringLiteral("Only in folder 1");
    case TFolderEntryState::Only2:
        return QStringLiteral("Only in folder 2");
    case TFolderEntryState::Error:
        break;
    }
    return QStringLiteral("Error");
}

QVariant TFolderModel::Display(const TNode& node, int column) const {
    const TFolderEntry& entry = node.Entry;
    switch (column) {
    case ColName:
        return NameOf(entry.Path);
    case ColState:
        return StateText(entry.State, node.Pending);
    case ColSize1:
        return SizeOf(entry.Side1);
    case ColTime1:
        return TimeOf(entry.Side1);
    case ColSize2:
        return SizeOf(entry.Side2);
    case ColTime2:
        return TimeOf(entry.Side2);
    default:
        return {};
    }
}

QVariant TFolderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const TNode& node = FNodes[static_cast<std::size_t>(index.internalId())];
    switch (role) {
    case Qt::DisplayRole:
        return Display(node, index.column());
    case Qt::ToolTipRole:
        // Only entries in the Error state carry a tooltip: their Error text, decoded from local
        // 8-bit like the names.
        if (node.Entry.State == TFolderEntryState::Error)
            return QString::fromLocal8Bit(node.Entry.Error.c_str());
        return {};
    case Qt::ForegroundRole: {
        const QColor colour = StateColour(node.Entry.State);
        // No brush for Same rows or while a folder pair is pending, so they keep the default
        // colour.
        return colour.isValid() && !node.Pending ? QVariant(QBrush(colour)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        // Size columns are right-aligned so their digits line up.
        if (index.column() == ColSize1 || index.column() == ColSize2)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant TFolderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Titles follows the order of TColumn; only horizontal display text is given.
    static const char* const Titles[ColCount] = {"Name",       "State",  "Size 1",
                                                 "Modified 1", "Size 2", "Modified 2"};
    return QString::fromLatin1(Titles[section]);
}
