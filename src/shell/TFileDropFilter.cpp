#include "TFileDropFilter.h"

#include "BusyState.h"
#include "TCompareWorkflow.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace {

// Only the names are taken. A move would let the program that started the drag delete the files
// it believes moved here, so a drag that offers nothing but a move is refused.
Qt::DropAction TakenAction(Qt::DropActions possible) {
    if (possible.testFlag(Qt::CopyAction))
        return Qt::CopyAction;
    if (possible.testFlag(Qt::LinkAction))
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

} // namespace

TFileDropFilter::TFileDropFilter(QWidget* target, int maxFiles)
    : QObject(target), FTarget(target), FMaxFiles(maxFiles) {
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

QStringList TFileDropFilter::DroppedFiles(const QMimeData* data, int maxFiles) {
    if (data == nullptr || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || urls.size() > maxFiles)
        return {};
    QStringList names;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            return {};
        const QString name = QDir::toNativeSeparators(url.toLocalFile());
        if (!TCompareWorkflow::FileExists(name) && !TCompareWorkflow::FolderExists(name))
            return {};
        if (names.contains(name))
            return {};
        names.append(name);
    }
    // Files, or two folders for a folder comparison; a folder never goes with a file.
    const auto folders = std::count_if(names.begin(), names.end(), TCompareWorkflow::FolderExists);
    if (folders != 0 && (folders != 2 || names.size() != 2))
        return {};
    return names;
}

bool TFileDropFilter::TakesDrops() const {
    if (IsBusy())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return modal == nullptr || modal == FTarget->window();
}

bool TFileDropFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != FTarget ||
        (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return QObject::eventFilter(watched, event);

    auto* drop = static_cast<QDropEvent*>(event);
    // Only drags of addresses are ours to judge; text and the like go to the widget.
    if (!drop->mimeData()->hasUrls())
        return QObject::eventFilter(watched, event);
    const QStringList names =
        TakesDrops() ? DroppedFiles(drop->mimeData(), FMaxFiles) : QStringList();
    const Qt::DropAction action = TakenAction(drop->possibleActions());
    if (names.isEmpty() || action == Qt::IgnoreAction) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(action);
    drop->accept();
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, names] { Deliver(names); }, Qt::QueuedConnection);
    return true;
}

void TFileDropFilter::Deliver(const QStringList& names) {
    // The program may have started other work since the drop.
    if (OnDropFiles && TakesDrops())
        OnDropFiles(names);
}
