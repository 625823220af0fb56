#pragma once

#include "CommandStates.h"

#include <QIcon>

// Icons for the tool-bar buttons that a desktop icon theme does not reliably provide. Each is
// drawn for the requested size and device-pixel ratio, so it stays crisp on a high-density screen;
// the desktop's theme icon is preferred where one exists.
QIcon ViewCommandIcon(TViewCommandId id);
QIcon PrintIcon();
QIcon FindIcon();
