// folder_window_bench [ENTRIES]: builds two equal trees of ENTRIES files (default 100,000; folders
// of 100 files) in a temporary folder, opens the folder window on them and prints the time until
// the first rows are painted, the time of the whole walk and the memory the window holds per entry.
#include "TFolderModel.h"
#include "TFolderWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>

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
    std::printf("building two trees of %d files...\n", entries);
    MakeTree(temp.path(), entries);

    TFolderWindow window;
    window.show();
    QApplication::processEvents();
    QTreeView* tree = window.findChild<QTreeView*>();
    QElapsedTimer clock;
    TFirstPaint firstPaint(tree, clock);
    tree->viewport()->installEventFilter(&firstPaint);

    const long before = ResidentBytes();
    clock.start();
    window.Compare(temp.filePath(QStringLiteral("a")), temp.filePath(QStringLiteral("b")));
    const qint64 total = clock.elapsed();
    const long after = ResidentBytes();
    const auto* model = qobject_cast<const TFolderModel*>(tree->model());
    const std::size_t count = model->EntryCount();
    std::printf("%zu entries: first rows painted after %lld ms, walk done after %lld ms, "
                "%ld bytes per entry (resident memory growth / entries)\n",
                count, static_cast<long long>(firstPaint.Ms), static_cast<long long>(total),
                count == 0 ? 0L : (after - before) / static_cast<long>(count));
    return 0;
}
