#include "TWindowInspector.h"

#include <QGenericPlugin>

// The generic plugin through which the end-to-end test reaches into the running program: its
// spec is the report file to write.
class VantrelInspectorPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "inspector.json")
public:
    QObject* create(const QString& key, const QString& specification) override {
        if (key.compare(QStringLiteral("vantrelinspector"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new TWindowInspector(specification);
    }
};

#include "VantrelInspectorPlugin.moc"
