/*
 * Builds the actions of the Help menu. MakeAction gives each action an object name, a caption, a
 * status tip and a tool tip, and ties its triggered signal to a callback. OpenContext turns a help
 * context number into a callback that asks the process's help system for that page. Help Topics
 * opens the table of contents instead of a context. Every action is a child of parent, which owns
 * it.
 */
#include "THelpActions.h"

#include "HelpContexts.h"
#include "THelpSystem.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <functional>

namespace {

QAction* MakeAction(QObject* parent, const char* name, const QString& caption, const QString& hint,
                    const std::function<void()>& run) {
    auto* action = new QAction(caption, parent);
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(hint);
    action->setToolTip(hint);
    // Captions such as "Whats New" are shown as they stand, not as mnemonics.
    action->setIconText(caption);
    // The action is the connection's context object, so the connection ends when the action is
    // destroyed; run is copied into the lambda.
    QObject::connect(action, &QAction::triggered, action, [run] { run(); });
    return action;
}

std::function<void()> OpenContext(int context) {
    // The context is captured by value, and the request goes through ShowHelpContext, so it does
    // nothing while no help system exists.
    return [context] { ShowHelpContext(context); };
}

} // namespace

THelpActions CreateHelpActions(QObject* parent) {
    THelpActions actions;
    actions.act_help = MakeAction(parent, "act_help", QStringLiteral("Help"),
                                  QStringLiteral("Help"), OpenContext(HelpContext::Help));
    // The desktop theme's help icon is used where the theme has one; otherwise the style's dialog
    // help icon is used.
    actions.act_help->setIcon(
        QIcon::fromTheme(QStringLiteral("help-contents"),
                         QApplication::style()->standardIcon(QStyle::SP_DialogHelpButton)));
    actions.act_help_topics = MakeAction(parent, "act_help_topics", QStringLiteral("Help Topics"),
                                         QStringLiteral("Help topics"), [] { ShowHelpContents(); });
    actions.act_tutorial =
        MakeAction(parent, "act_tutorial", QStringLiteral("Turorial"), QStringLiteral("Tutorial"),
                   OpenContext(HelpContext::Tutorial));
    actions.act_whats_new =
        MakeAction(parent, "act_whats_new", QStringLiteral("Whats New"),
                   QStringLiteral("What's new"), OpenContext(HelpContext::WhatsNew));
    actions.act_command_line =
        MakeAction(parent, "act_command_line", QStringLiteral("Command Line"),
                   QStringLiteral("Command line"), OpenContext(HelpContext::CommandLine));
    return actions;
}
