#pragma once

#include <QStringList>

class Tform_diffmain;
class Tform_startup;

// Gives the main window its open-files dialog and its start-up wizard, and lets it take files
// dropped on it:
// - the Open command and a command line with one name show the open-files dialog over the window;
// - a start without names shows the wizard, whose choices open through the window's history, whose
//   new comparison uses and may change the window's comparison mode, and whose Escape stops the
//   window's comparison;
// - files dropped on the window go to OpenDroppedFiles.
// The wizard must live as long as the window (make the window its parent).
void ConnectOpenFiles(Tform_diffmain& window, Tform_startup& wizard);

// Two dropped files open as a pair, with the comparison mode in force; one dropped file opens the
// open-files dialog as the Open command does, with that file as the first. Nothing happens while
// the program is busy.
void OpenDroppedFiles(Tform_diffmain& window, const QStringList& names);
