/*
 * Keeps a recent-files list, newest first and capped at FMaxHistorySize, stored in a settings
 * section under a key built from the company, package and program names. Entries are shown either
 * as menu items placed next to a separator or as rows of a list box. FEntries, FMenuItems and the
 * list rows are all prepended together, so removing one index removes it from each. OpenEntry
 * hands an entry to OnOpen, and Record adds it on success or drops it when the file was not found;
 * each change is saved at once.
 */
#include "TKELFileOpenHistory.h"

#include "ReportErrors.h"
#include "TKELForm.h"
#include "TKELRegIniFile.h"
#include "TVersionInfo.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

namespace {

// Entries compare without regard to the case of ASCII letters only, as file names on the
// platform the history was made for.
bool SameEntry(const QString& a, const QString& b) {
    // Different lengths never match; only A to Z are folded, so "C:\A.TXT" matches "c:\a.txt" but
    // accented letters in different cases do not.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        QChar x = a.at(i);
        QChar y = b.at(i);
        if (x == y)
            continue;
        const auto lower = [](QChar c) {
            return c >= QLatin1Char('A') && c <= QLatin1Char('Z')
                       ? QChar(c.unicode() + (u'a' - u'A'))
                       : c;
        };
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

} // namespace

TKELFileOpenHistory::TKELFileOpenHistory(QObject* owner) : QObject(owner) {}

TKELFileOpenHistory::~TKELFileOpenHistory() = default;

QString TKELFileOpenHistory::MenuCaption(const QString& entry) {
    QString caption = entry;
    // A single "&" in a menu caption marks a shortcut key, so each one is doubled: "R&D.txt" is
    // shown as written.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

QString TKELFileOpenHistory::KeyPath() const {
    QString company = CompanyName;
    QString package = PackageName;
    // When either name is missing, both fall back together, so a set name is never mixed with a
    // default one.
    if (company.isEmpty() || package.isEmpty()) {
        company = CompanyWord();
        package = ProductWord();
    }
    QString key = QStringLiteral("Software\\") + company + QLatin1Char('\\') + package +
                  QLatin1Char('\\') + ProgramFileName();
    if (!IniSection.isEmpty())
        key += QLatin1Char('\\') + IniSection;
    return key;
}

void TKELFileOpenHistory::LoadHistory() {
    // The fallback names are stored in the fields, so later saves use the same key.
    if (CompanyName.isEmpty() || PackageName.isEmpty()) {
        CompanyName = CompanyWord();
        PackageName = ProductWord();
    }
    const TKELRegIniFile ini(KeyPath());
    // Reads from the highest number down to 1 and puts each at the front, so entry "1" ends up
    // first; empty values are skipped.
    for (int n = FMaxHistorySize; n >= 1; --n) {
        const QString value = ini.ReadString(Section(), QString::number(n), QString());
        if (!value.isEmpty())
            InsertEntry(value);
    }
}

void TKELFileOpenHistory::SaveHistory() {
    TKELRegIniFile ini(KeyPath());
    // One atomic write: a program killed meanwhile leaves either the old or the new list.
    ini.BeginUpdate();
    // Erasing the section first drops keys numbered beyond the current count, as after a clear.
    ini.EraseSection(Section());
    for (int i = 0; i < Count(); ++i)
        ini.WriteString(Section(), QString::number(i + 1), FEntries.at(i));
    ini.EndUpdate();
}

bool TKELFileOpenHistory::OpenEntry(const QString& text) {
    TFileOpenAnswer answer;
    if (OnOpen)
        OnOpen(*this, text, answer);
    // The answer is recorded even when no OnOpen is set; the result is its Success.
    Record(text, answer);
    return answer.Success;
}

// A failure for any other reason leaves the entry where it was.
void TKELFileOpenHistory::Record(const QString& text, const TFileOpenAnswer& answer) {
    if (answer.Success)
        AddEntry(text);
    else if (answer.FileNotFound)
        RemoveEntry(text);
}

void TKELFileOpenHistory::AddEntry(const QString& text) {
    InsertEntry(text);
    SaveHistory();
}

void TKELFileOpenHistory::RemoveEntry(const QString& text) {
    RemoveMatching(text);
    SaveHistory();
}

void TKELFileOpenHistory::ClearHistory() {
    // Removes from the end, so each index stays valid in the menu and the list as well.
    while (!FEntries.isEmpty())
        RemoveAt(Count() - 1);
    SaveHistory();
}

void TKELFileOpenHistory::InsertEntry(const QString& text) {
    // The menu has gone: its items no longer stand for anything.
    if (!FShowOnMenu && !FMenuItems.isEmpty()) {
        for (QAction* item : std::as_const(FMenuItems))
            item->deleteLater();
        FMenuItems.clear();
    }
    if (FEntries.isEmpty() && UsesMenu())
        PlaceSeparator();
    // The matching entry is removed before the cap is tested, so opening an entry already in a
    // full list moves it to the front without pushing out the oldest one.
    RemoveMatching(text);
    if (Count() >= FMaxHistorySize)
        RemoveAt(Count() - 1);
    FEntries.prepend(text);
    if (UsesMenu())
        InsertMenuItem(text);
    else if (UsesListBox())
        FShowInListBox->insertItem(0, text);
}

void TKELFileOpenHistory::RemoveMatching(const QString& text) {
    // Goes backwards so that a removal does not shift indexes still to be checked; every match is
    // removed, not only the first.
    for (int i = Count() - 1; i >= 0; --i) {
        if (SameEntry(FEntries.at(i), text))
            RemoveAt(i);
    }
}

void TKELFileOpenHistory::RemoveAt(int index) {
    FEntries.removeAt(index);
    if (index < FMenuItems.size()) {
        QAction* item = FMenuItems.takeAt(index);
        if (FShowOnMenu)
            FShowOnMenu->removeAction(item);
        // deleteLater is needed because this can run from inside the item's own triggered handler,
        // through OpenEntry, Record and RemoveEntry.
        item->deleteLater();
    }
    if (UsesListBox() && index < FShowInListBox->count())
        delete FShowInListBox->takeItem(index);
}

// The separator between the entries and the rest of the menu. A separator left by an earlier
// clear is used again rather than adding a second one.
void TKELFileOpenHistory::PlaceSeparator() {
    // The separator is owned by the history's owner when there is one, otherwise by the history
    // itself.
    if (FSeparator && FShowOnMenu->actions().contains(FSeparator.data()))
        return;
    auto* separator = new QAction(parent() != nullptr ? parent() : this);
    separator->setSeparator(true);
    FSeparator = separator;
    // Without an associated item in the menu, the separator goes at the end; otherwise it goes
    // just before or just after that item.
    if (!FAssociatedMenuItem || !FShowOnMenu->actions().contains(FAssociatedMenuItem.data())) {
        FShowOnMenu->addAction(separator);
        return;
    }
    if (AddBeforeAssociatedItem) {
        FShowOnMenu->insertAction(FAssociatedMenuItem, separator);
        return;
    }
    const QList<QAction*> actions = FShowOnMenu->actions();
    const qsizetype next = actions.indexOf(FAssociatedMenuItem.data()) + 1;
    if (next < actions.size())
        FShowOnMenu->insertAction(actions.at(next), separator);
    else
        FShowOnMenu->addAction(separator);
}

void TKELFileOpenHistory::InsertMenuItem(const QString& text) {
    auto* item = new QAction(MenuCaption(text), parent() != nullptr ? parent() : this);
    // The data keeps the unescaped entry, while the caption has its "&" doubled.
    item->setData(text);
    connect(item, &QAction::triggered, this, [this, item] {
        // Read the entry at click time: the item may have moved since it was made.
        const QString entry = item->data().toString();
        ReportErrors([this, &entry] { OpenEntry(entry); });
    });
    QAction* before = nullptr;
    // A new item goes before the current newest one; the first item goes before the separator when
    // the entries sit before the associated item, and otherwise just after the separator, or at
    // the end when nothing follows it.
    if (!FMenuItems.isEmpty()) {
        before = FMenuItems.first();
    } else if (FSeparator) {
        const bool entriesBeforeSeparator =
            FAssociatedMenuItem && AddBeforeAssociatedItem &&
            FShowOnMenu->actions().contains(FAssociatedMenuItem.data());
        if (entriesBeforeSeparator) {
            before = FSeparator;
        } else {
            const QList<QAction*> actions = FShowOnMenu->actions();
            const qsizetype next = actions.indexOf(FSeparator.data()) + 1;
            before = next > 0 && next < actions.size() ? actions.at(next) : nullptr;
        }
    }
    if (before != nullptr)
        FShowOnMenu->insertAction(before, item);
    else
        FShowOnMenu->addAction(item);
    // Prepending keeps FMenuItems in the same order as FEntries, which RemoveAt relies on.
    FMenuItems.prepend(item);
}
