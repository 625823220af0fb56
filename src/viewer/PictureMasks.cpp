#include "PictureMasks.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// Whether text matches pattern, where "*" stands for any run of characters (none included) and
// every other character for itself. Compared without case.
bool WildcardMatch(QStringView text, QStringView pattern) {
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starAt = -1; // the last "*" seen, and where in text its run ends so far
    qsizetype starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starAt = p++;
            starText = t;
        } else if (p < pattern.size() && pattern[p].toCaseFolded() == text[t].toCaseFolded()) {
            ++p;
            ++t;
        } else if (starAt >= 0) { // let the last "*" take one more character
            p = starAt + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

// The text before the last dot and the text after it (empty when there is no dot).
std::pair<QStringView, QStringView> SplitExtension(QStringView name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {name, QStringView()};
    return {name.left(dot), name.mid(dot + 1)};
}

} // namespace

QString PictureMasks() {
    return QStringLiteral("*.jpg;*.jpeg;*.gif;*.bmp");
}

bool MatchesFileMask(const QString& fileName, const QString& mask) {
    const QString name = QFileInfo(fileName).fileName();
    const auto [namePart, extension] = SplitExtension(name);
    const auto [maskName, maskExtension] = SplitExtension(mask);
    return WildcardMatch(namePart, maskName) && WildcardMatch(extension, maskExtension);
}

bool MatchesFileMasks(const QString& fileName, const QString& masks) {
    const QStringList list = masks.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return std::any_of(list.begin(), list.end(), [&fileName](const QString& mask) {
        return MatchesFileMask(fileName, mask.trimmed());
    });
}
