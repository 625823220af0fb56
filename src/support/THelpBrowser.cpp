#include "THelpBrowser.h"

#include <QDesktopServices>
#include <QHelpEngineCore>

namespace {

bool IsHelpUrl(const QUrl& url) {
    return url.scheme() == QStringLiteral("qthelp");
}

} // namespace

THelpBrowser::THelpBrowser(const QHelpEngineCore& engine, QWidget* parent)
    : QTextBrowser(parent), FEngine(engine) {
    // Links are followed here, so that help pages stay in the help and nothing else is fetched.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &THelpBrowser::FollowLink);
}

QVariant THelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (IsHelpUrl(url))
        return FEngine.fileData(url);
    // Nothing outside the help file is loaded into a page.
    Q_UNUSED(type)
    return {};
}

void THelpBrowser::FollowLink(const QUrl& link) {
    const QUrl url = link.isRelative() ? source().resolved(link) : link;
    if (IsHelpUrl(url)) {
        setSource(url);
        return;
    }
    QDesktopServices::openUrl(url);
}
