#pragma once

#include <QTextBrowser>

class QHelpEngineCore;

// The page pane of the help window: reads pages and pictures out of the help file through the
// help engine, follows links inside the help itself and hands links to the web or to mail to the
// desktop.
class THelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    THelpBrowser(const QHelpEngineCore& engine, QWidget* parent);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void FollowLink(const QUrl& link);

    const QHelpEngineCore& FEngine;
};
