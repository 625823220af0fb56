#include "FolderWiring.h"

#include "TFolderWindow.h"
#include "Tform_diffmain.h"

#include <QObject>

#include <memory>

namespace {

// Owns the folder window on behalf of the main window: a child object, so it goes with it. The
// folder window itself is a window of its own (no parent), so it is never held above the main
// window and the two can be arranged side by side.
class TFolderWindowHost final : public QObject {
public:
    explicit TFolderWindowHost(Tform_diffmain& window) : QObject(&window), FMain(window) {}

    void Show(const QString& folder1, const QString& folder2) {
        if (!FWindow) {
            FWindow = std::make_unique<TFolderWindow>();
            FWindow->setObjectName(QStringLiteral("form_folders"));
            FWindow->OnOpenPair = [this](const QString& name1, const QString& name2) {
                FMain.raise();
                FMain.activateWindow();
                FMain.OpenPair(name1, name2);
            };
            FWindow->IgnoreOptions = [this] { return FMain.Diff.CompareOptions(); };
        }
        if (FWindow->Walking())
            return;
        FWindow->show();
        FWindow->raise();
        FWindow->activateWindow();
        FWindow->Compare(folder1, folder2);
    }

private:
    Tform_diffmain& FMain;
    std::unique_ptr<TFolderWindow> FWindow;
};

} // namespace

void ConnectFolderComparison(Tform_diffmain& window) {
    auto* host = new TFolderWindowHost(window);
    window.Workflow().OnFolderPair = [host](const QString& folder1, const QString& folder2) {
        host->Show(folder1, folder2);
    };
}
