#pragma once

#include <QString>

class TKELFileDiff;
class TKELRegIniFile;
struct TViewChoices;
struct TViewSettings;

// The options kept between runs: the checked states of the eight view commands, the comparison
// component's ContextLines, BinaryDumpWidth, BinaryBase and what its text comparisons ignore, and
// every field of the settings record.
// They are stored as strings, one value each, in the section "Settings" of the key
// SettingsKeyPath(). Nothing else reads or writes that section.

// "Software\<company word>\Vantrel Diff". The last level is fixed text, not the product word, so
// the options stay where they are whatever the version information calls the product.
QString SettingsKeyPath();

// The section that holds the options.
QString SettingsSection();

// Reads every option into its holder, in the stored order; a missing value gives its default, so a
// fresh profile gives every default. The view flags are set exactly as stored, even when that
// leaves both views or several modes checked.
//
// Hand-edited values are mended at the door, so that nothing later draws or works with them: a
// font size outside 1 ... 200 points and an empty font name give the default, a BinaryBase other
// than 0 or 1 gives hexadecimal, and the wrap column (0 ... 10000), the context lines (0 ... the
// most lines a comparison can hold) and the dump width (1 ... 4096, kept by the component) are
// brought within their bounds.
//
// Throws TRegIniError ("Invalid data type for '<name>'") when a value is not a string; the values
// after it in the order keep what they held.
void LoadSettings(const TKELRegIniFile& ini, TViewChoices& choices, TKELFileDiff& diff,
                  TViewSettings& settings);

// Writes every option from its holder, in the stored order, as one save of the file. Throws
// TRegIniError when the file cannot be written.
void SaveSettings(TKELRegIniFile& ini, const TViewChoices& choices, const TKELFileDiff& diff,
                  const TViewSettings& settings);

// The same with a settings file of their own for SettingsKeyPath(), released before they return,
// also when they throw.
void LoadSettings(TViewChoices& choices, TKELFileDiff& diff, TViewSettings& settings);
void SaveSettings(const TViewChoices& choices, const TKELFileDiff& diff,
                  const TViewSettings& settings);
