#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

// Loaded into the real program as a Qt generic plugin: waits until the main window has opened its
// pair and is idle, writes what the window shows to a report file ("name=value" lines), grabs the
// window into a PNG beside it (and, with VANTREL_OBSERVER_VIEWS set, one PNG for each view and
// display mode), and closes the window so the program ends by itself. With
// VANTREL_OBSERVER_TUTORIAL set it first walks through the start-up wizard and the open-files
// dialog as a new user would, taking a picture of each.
class TWindowObserver : public QObject {
    Q_OBJECT
public:
    explicit TWindowObserver(const QString& reportFile);

private:
    void Poll();
    bool WriteReport();
    void GrabEachView(QWidget* window);
    void WalkThroughOpening();

    QString FReportFile;
    QTimer FTimer;
    QElapsedTimer FSinceStart;
    int FPolls = 0;
    int FTutorialStep = 0; // 0 wizard, 1 open-files dialog, 2 done
};
