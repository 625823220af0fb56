#pragma once

class QAction;
class QObject;

// The commands of the main window's "&Help" menu, already connected to the help. The actions
// belong to the parent given to CreateHelpActions; the window adds them to its menu in this order
// and puts act_help on its tool bar too.
struct THelpActions {
    QAction* act_help = nullptr;         // "Help", context 1
    QAction* act_help_topics = nullptr;  // "Help Topics", the table of contents
    QAction* act_tutorial = nullptr;     // "Turorial" (hint "Tutorial"), context 7
    QAction* act_whats_new = nullptr;    // "Whats New", context 6
    QAction* act_command_line = nullptr; // "Command Line" (hint "Command line"), context 13
};

THelpActions CreateHelpActions(QObject* parent);
