#pragma once

class Tform_diffmain;

// Two folders opened in the main window (command line, open-files dialog, wizard, recent list or
// a drop) go to a folder comparison window of their own, which the main window owns. A pair of
// files chosen there opens in the main window, while the folder window keeps its tree as it was:
// both stay on the screen, and the user switches back with the window manager or Alt+Tab.
void ConnectFolderComparison(Tform_diffmain& window);
