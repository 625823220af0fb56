#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;

// Lets a widget take local files dropped on it. A drag is taken only when it carries nothing but
// one to MaxFiles distinct existing files (no folders, no remote addresses), the program is not
// busy, and no other modal window blocks the widget; anything else shows the "no drop" cursor.
// Other drags (plain text dragged into an edit field, say) pass on to the widget untouched.
//
// The names reach OnDropFiles after the drop has finished, so the program that started the drag is
// not held while a dialog or a comparison runs.
class TFileDropFilter : public QObject {
    Q_OBJECT
public:
    // Watches target, sets it to accept drops and is freed with it.
    TFileDropFilter(QWidget* target, int maxFiles);

    std::function<void(const QStringList& names)> OnDropFiles;

    int MaxFiles() const { return FMaxFiles; }

    // The files a drag carries, as the platform writes their names; empty when it carries anything
    // else, more than maxFiles files, or the same file twice.
    static QStringList DroppedFiles(const QMimeData* data, int maxFiles);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool TakesDrops() const;
    void Deliver(const QStringList& names);

    QWidget* FTarget;
    int FMaxFiles;
};
