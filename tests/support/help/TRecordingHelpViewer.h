#pragma once

#include "THelpViewer.h"

#include <QString>
#include <QStringList>

#include <memory>

// A help viewer that writes each request into a shared log instead of showing anything:
// "context <file> <n>", "contents <file>", "topic <file> <text>", "keyword <file> <text>",
// "close".
class TRecordingHelpViewer : public THelpViewer {
public:
    explicit TRecordingHelpViewer(std::shared_ptr<QStringList> log) : FLog(std::move(log)) {}

    void ShowContext(const QString& helpFile, int context) override {
        FLog->append(QStringLiteral("context %1 %2").arg(helpFile).arg(context));
    }
    void ShowTableOfContents(const QString& helpFile) override {
        FLog->append(QStringLiteral("contents %1").arg(helpFile));
    }
    void ShowTopic(const QString& helpFile, const QString& topic) override {
        FLog->append(QStringLiteral("topic %1 %2").arg(helpFile, topic));
    }
    void ShowKeyword(const QString& helpFile, const QString& keyword) override {
        FLog->append(QStringLiteral("keyword %1 %2").arg(helpFile, keyword));
    }
    void CloseAll() override { FLog->append(QStringLiteral("close")); }

private:
    std::shared_ptr<QStringList> FLog;
};
