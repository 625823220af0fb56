#include "TWindowObserver.h"

#include <QGenericPlugin>

// The generic plugin through which the end-to-end test reaches into the running program: the text
// after its key names the report file to write.
class VantrelObserverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "observer.json")
public:
    QObject* create(const QString& key, const QString& reportFile) override {
        if (key.compare(QStringLiteral("vantrelobserver"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new TWindowObserver(reportFile);
    }
};

#include "VantrelObserverPlugin.moc"
