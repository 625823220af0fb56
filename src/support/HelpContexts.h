#pragma once

// The help contexts the program asks for. Each number is mapped to a page inside the help file
// (a keyword with the identifier ContextIdentifier(number) in the help project), so the pages can
// move without the program changing.
namespace HelpContext {
inline constexpr int None = 0;
inline constexpr int Help = 1;         // "Help" command, start-up wizard, first start for a user
inline constexpr int WhatsNew = 6;     // "Whats New" command, first start of a new version
inline constexpr int Tutorial = 7;     // "Turorial" command, the wizard's tutorial button
inline constexpr int MainWindow = 10;  // F1 in the main window
inline constexpr int Options = 12;     // options dialog: Help button and F1
inline constexpr int CommandLine = 13; // "Command Line" command
inline constexpr int OpenFiles = 30;   // open-files dialog: Help button and F1
inline constexpr int FolderComparison = 40; // F1 in the folder comparison window
} // namespace HelpContext
