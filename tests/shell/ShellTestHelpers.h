#pragma once

#include "CommandLine.h"
#include "StandardDialogs.h"
#include "TDialogPresenter.h"
#include "TTempConfigFolder.h"

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <ostream>
#include <vector>

// A list of texts written as plain literals.
inline QStringList Strings(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// A window's command as the user knows it: the action of that name, or null.
inline QAction* Command(const QWidget& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// The menu on the window's menu bar whose title reads title (without its '&'), or null.
inline QMenu* MenuTitled(const QMainWindow& window, const QString& title) {
    for (QAction* item : window.menuBar()->actions())
        if (item->menu() != nullptr && item->text().remove(QLatin1Char('&')) == title)
            return item->menu();
    return nullptr;
}

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Answers the standard dialogs from a script (Closed when it runs out) and records every request.
class TScriptedPresenter : public TDialogPresenter {
public:
    TDialogResult Present(const TDialogRequest& request) override {
        Requests.push_back(request);
        if (Answers.empty())
            return {};
        const TDialogButton answer = Answers.front();
        Answers.pop_front();
        return {answer, false};
    }

    QStringList Messages() const {
        QStringList messages;
        for (const TDialogRequest& request : Requests)
            messages.append(request.Message);
        return messages;
    }

    std::deque<TDialogButton> Answers;
    std::vector<TDialogRequest> Requests;
};

// Every shell test: its own configuration folder, a command line of its own, dialogs answered by a
// script, and a folder for the files it compares.
class TShellTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FConfig.IsValid());
        ASSERT_TRUE(FFiles.isValid());
        SetCommandLineArguments({QStringLiteral("/usr/bin/vantreldiff")});
        auto presenter = std::make_unique<TScriptedPresenter>();
        Dialogs = presenter.get();
        SetDialogPresenter(std::move(presenter));
    }

    void TearDown() override {
        SetDialogPresenter(nullptr);
        ResetCommandLineArguments();
    }

    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = FFiles.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString FilePath(const QString& name) const { return FFiles.filePath(name); }
    QString ConfigPath() const { return FConfig.Path(); }

    TScriptedPresenter* Dialogs = nullptr;

private:
    TTempConfigFolder FConfig;
    QTemporaryDir FFiles;
};

// A shell test whose current folder is the test's own, where names typed without a folder land;
// the previous one is put back afterwards.
class TInTestFolderTest : public TShellTest {
protected:
    void SetUp() override {
        TShellTest::SetUp();
        FPreviousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(FilePath(QString())));
        Folder = QDir::currentPath();
    }

    void TearDown() override {
        QDir::setCurrent(FPreviousFolder);
        TShellTest::TearDown();
    }

    QString Folder;

private:
    QString FPreviousFolder;
};
