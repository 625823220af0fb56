#pragma once

#include <QAction>
#include <QList>
#include <QListWidget>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// The answer an OnOpen handler gives: Success keeps the entry (moved to the top); Success false
// with FileNotFound drops it; Success false alone leaves the history as it was.
struct TFileOpenAnswer {
    bool Success = true;
    bool FileNotFound = false;
};

// The most recently opened entries, most recent first, shown as items of a menu or as lines of a
// list box and kept in the settings under "FileHistory" (values "1", "2", ...). An entry is an
// opaque text compared without regard to ASCII letter case; clicking a menu item opens it through
// OnOpen. The history saves itself after every change.
class TKELFileOpenHistory : public QObject {
    Q_OBJECT
public:
    using TFileOpenEvent =
        std::function<void(TKELFileOpenHistory& sender, const QString& fileName, TFileOpenAnswer&)>;

    explicit TKELFileOpenHistory(QObject* owner);
    ~TKELFileOpenHistory() override;

    QString CompanyName;
    QString PackageName;
    QString IniSection;
    bool AddBeforeAssociatedItem = true;
    TFileOpenEvent OnOpen;

    QMenu* ShowOnMenu() const { return FShowOnMenu; }
    void SetShowOnMenu(QMenu* menu) { FShowOnMenu = menu; }
    QListWidget* ShowInListBox() const { return FShowInListBox; }
    void SetShowInListBox(QListWidget* listBox) { FShowInListBox = listBox; }
    QAction* AssociatedMenuItem() const { return FAssociatedMenuItem; }
    void SetAssociatedMenuItem(QAction* item) { FAssociatedMenuItem = item; }
    int MaxHistorySize() const { return FMaxHistorySize; }
    void SetMaxHistorySize(int size) { FMaxHistorySize = size < 1 ? 1 : size; }

    // The settings key: Software\<company>\<package>\<program file>[\<IniSection>].
    QString KeyPath() const;
    static QString Section() { return QStringLiteral("FileHistory"); }

    // Reads the stored entries; call once the properties are set.
    void LoadHistory();
    void SaveHistory();

    bool OpenEntry(const QString& text);
    // What an opening made of the entry, as OnOpen's answer says: kept at the top, dropped, or
    // left where it was.
    void Record(const QString& text, const TFileOpenAnswer& answer);
    void AddEntry(const QString& text);
    void RemoveEntry(const QString& text);
    void ClearHistory();

    const QStringList& Entries() const { return FEntries; }
    int Count() const { return static_cast<int>(FEntries.size()); }
    // The menu items of the entries, in the entries' order (empty when shown in a list box).
    const QList<QAction*>& MenuItems() const { return FMenuItems; }

    // The caption a menu item shows for an entry: "&" doubled, so it is not taken as a mnemonic.
    static QString MenuCaption(const QString& entry);

private:
    void InsertEntry(const QString& text);
    void RemoveMatching(const QString& text);
    void RemoveAt(int index);
    void PlaceSeparator();
    void InsertMenuItem(const QString& text);
    bool UsesMenu() const { return FShowOnMenu != nullptr; }
    bool UsesListBox() const { return FShowOnMenu == nullptr && FShowInListBox != nullptr; }

    QPointer<QMenu> FShowOnMenu;
    QPointer<QListWidget> FShowInListBox;
    QPointer<QAction> FAssociatedMenuItem;
    QPointer<QAction> FSeparator;
    int FMaxHistorySize = 5;
    QStringList FEntries;
    QList<QAction*> FMenuItems;
};
