#pragma once

#include <QString>
#include <QStringList>

// The process's command line: the program path first, then the parameters as given. It is
// QCoreApplication::arguments() unless SetCommandLineArguments has put another list in its place.
QStringList CommandLineArguments();
// Replaces the command line the helpers below look at (tests, and a program that strips
// Qt's own options before handing the rest over). The first entry stands for the program path.
void SetCommandLineArguments(const QStringList& arguments);
// Goes back to QCoreApplication::arguments().
void ResetCommandLineArguments();

// True when a parameter (the program path excluded) is "-" followed by name, in any case, either
// alone or followed by "=" and a value: with name "b", "-b", "-B" and "-b=1" all count.
bool HasSwitch(const QString& name);

// The n-th parameter that does not begin with "-", the program path counting as number 0, so 1 is
// the first file name; empty text when there is no such parameter.
QString NonSwitchParam(int n);
