#include "TProgramStart.h"

#include "CommandLine.h"
#include "TKELRegIniFile.h"
#include "TVersionInfo.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString LastRunSection = QStringLiteral("LastRun");
const QString VersionIdent = QStringLiteral("Version");

} // namespace

QString TProgramStart::HelpFileName(const QString& programFolder) {
    const QDir folder(programFolder);
    const QString inHelpFolder = folder.filePath(QStringLiteral("help/vantreldiff.chm"));
    const QFileInfo info(inHelpFolder);
    if (info.exists() && info.isFile())
        return inHelpFolder;
    return folder.filePath(QStringLiteral("vantreldiff.chm"));
}

TProgramStart::TRequest TProgramStart::ReadCommandLine(TDiffMode currentMode) {
    TRequest request;
    request.Name1 = NonSwitchParam(1);
    request.Name2 = NonSwitchParam(2);
    request.Mode = currentMode;
    if (HasSwitch(QStringLiteral("b")))
        request.Mode = TDiffMode::dmBinary;
    else if (HasSwitch(QStringLiteral("t")))
        request.Mode = TDiffMode::dmText;
    return request;
}

QString TProgramStart::ProductKey() {
    return QStringLiteral("Software\\") + CompanyWord() + QLatin1Char('\\') + ProductWord();
}

int TProgramStart::RecordLastRun() {
    TKELRegIniFile ini(ProductKey());
    const QString stored = ini.ReadString(LastRunSection, VersionIdent, QString());
    const QString current = GetFileVersion();
    if (stored == current)
        return 0;
    ini.WriteString(LastRunSection, VersionIdent, current);
    return stored.isEmpty() ? 1 : 6;
}

QString TProgramStart::BetaWarning() {
    return QStringLiteral("This is a BETA test version of ") + ProductWord() +
           QStringLiteral(" v ") + GetFileVersion() +
           QStringLiteral(".  You must BACKUP your files before testing this software.  ") +
           QStringLiteral("Please report all bugs to Vantrel Software.");
}
