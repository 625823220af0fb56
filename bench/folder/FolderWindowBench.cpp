// folder_window_bench [ENTRIES [FOLDER]]: builds two equal trees of ENTRIES files (default 100,000;
// folders of 100 files) in a temporary folder, or in FOLDER where they are kept for the next run
// (building 200,000 files takes minutes), opens the folder window on them and prints the time
// until the first rows are painted, the time of the whole walk and the memory the window holds
// per entry.
#include "TFolderModel.h"
#include "TFolderWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// Heap bytes in use in every arena: what the program holds, without what it freed again.
long HeapBytes() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

void MakeTree(const QString& root, int entries) {
    for (const char* side : {"a", "b"}) {
        for (int i = 0; i < entries; ++i) {
            const QString folder =
                QStringLiteral("%1/%2/d%3").arg(root, QString::fromLatin1(side)).arg(i / 100);
            if (i % 100 == 0)
                QDir().mkpath(folder);
            QFile file(folder + QStringLiteral("/f%1.txt").arg(i));
            if (file.open(QIODevice::WriteOnly))
                file.write("a small file\n");
        }
    }
}

// Notes the moment the tree first paints a row.
class TFirstPaint final : public QObject {
public:
    TFirstPaint(QTreeView* tree, const QElapsedTimer& clock) : FTree(tree), FClock(clock) {}
    qint64 Ms = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (Ms < 0 && event->type() == QEvent::Paint && FTree->model()->rowCount() > 0)
            Ms = FClock.elapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    QTreeView* FTree;
    const QElapsedTimer& FClock;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int entries = argc > 1 ? std::stoi(argv[1]) : 100000;
    QTemporaryDir temp;
    const QString root = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path();
    // A kept pair of trees is used again when it was built for as many entries.
    const QString done = root + QStringLiteral("/built-%1").arg(entries);
    if (!QFile::exists(done)) {
        std::printf("building two trees of %d files...\n", entries);
        MakeTree(root, entries);
        QFile(done).open(QIODevice::WriteOnly);
    }

    TFolderWindow window;
    window.show();
    QApplication::processEvents();
    QTreeView* tree = window.findChild<QTreeView*>();
    QElapsedTimer clock;
    TFirstPaint firstPaint(tree, clock);
    tree->viewport()->installEventFilter(&firstPaint);

    const long before = ResidentBytes();
    const long heapBefore = HeapBytes();
    clock.start();
    window.Compare(root + QStringLiteral("/a"), root + QStringLiteral("/b"));
    const qint64 total = clock.elapsed();
    const long after = ResidentBytes();
    const long heapAfter = HeapBytes();
    const auto* model = qobject_cast<const TFolderModel*>(tree->model());
    const auto count = static_cast<long>(model->EntryCount());
    const auto perEntry = [count](long bytes) { return count == 0 ? 0L : bytes / count; };
    std::printf("%ld entries: first rows painted after %lld ms, walk done after %lld ms; per "
                "entry %ld bytes held on the heap, %ld bytes of resident memory growth\n",
                count, static_cast<long long>(firstPaint.Ms), static_cast<long long>(total),
                perEntry(heapAfter - heapBefore), perEntry(after - before));
    return 0;
}
