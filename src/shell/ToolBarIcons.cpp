/*
 * Draws toolbar icons in code: each drawing paints on a 20 x 20 grid and is rendered into pixmaps
 * at four device pixel ratios, which are bundled into one QIcon. View-command icons are always
 * drawn here; the print and find icons use the desktop theme's icon of that name when one exists
 * and fall back to the drawing. Shared helpers draw a page outline, coloured bands behind text
 * lines, and letters, so the drawn icons share one look.
 */
#include "ToolBarIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <vector>

namespace {

// Every icon is drawn on a 20 x 20 grid.
constexpr int Grid = 20;

const QColor Ink(60, 60, 60);
const QColor Paper(255, 255, 255);
const QColor Changed(230, 200, 0);
const QColor Only1(220, 60, 60);
const QColor Only2(40, 170, 40);

using TDraw = std::function<void(QPainter&)>;

QPixmap Render(const TDraw& draw, qreal ratio) {
    // The pixmap side is the grid size times the ratio, for example round(20 * 1.5) = 30 pixels;
    // the device pixel ratio keeps the painter's coordinates in 0..20 at every ratio.
    const int side = qRound(Grid * ratio);
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

QIcon MakeIcon(const TDraw& draw) {
    QIcon icon;
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0})
        icon.addPixmap(Render(draw, ratio));
    return icon;
}

QIcon ThemeOr(const char* name, const TDraw& draw) {
    const QIcon theme = QIcon::fromTheme(QString::fromLatin1(name));
    // A theme icon is used as it is; the drawing is rendered only when the theme has none.
    return theme.isNull() ? MakeIcon(draw) : theme;
}

void Page(QPainter& p, const QRectF& rect) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(Paper);
    // The x.5 coordinates used with this 1-pixel pen put outlines on pixel centres at ratio 1, so
    // they stay crisp.
    p.drawRect(rect);
}

// Text lines across a page: colour per line, or none for an unchanged one.
void Lines(QPainter& p, qreal left, qreal right, qreal top, const std::vector<QColor>& colours) {
    qreal y = top;
    for (const QColor& colour : colours) {
        // A default-constructed colour is invalid, which is the "none" entry: no band is filled,
        // only the line is drawn.
        if (colour.isValid())
            p.fillRect(QRectF(left - 1, y - 1.5, right - left + 2, 3), colour);
        p.setPen(QPen(Ink, 1));
        p.drawLine(QPointF(left, y), QPointF(right, y));
        // Lines are 3 units apart and bands 3 units tall centred on each line, so bands on
        // neighbouring lines touch without overlapping.
        y += 3;
    }
}

void Letters(QPainter& p, const QString& text, const QString& family, QFont::StyleHint hint) {
    QFont font(family);
    font.setStyleHint(hint);
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Ink);
    p.drawText(QRectF(0, 0, Grid, Grid), Qt::AlignCenter, text);
}

void DrawView(QPainter& p, TViewCommandId id) {
    // A default-constructed colour is invalid and stands for an unchanged line in Lines.
    const QColor none;
    switch (id) {
    case TViewCommandId::BothDiff:
        Page(p, QRectF(1.5, 2.5, 8, 15));
        Page(p, QRectF(10.5, 2.5, 8, 15));
        Lines(p, 3, 8, 5.5, {none, Only1, none, Changed, none});
        Lines(p, 12, 17, 5.5, {none, none, Only2, Changed, none});
        return;
    case TViewCommandId::CombinedDiff:
        Page(p, QRectF(3.5, 2.5, 13, 15));
        Lines(p, 5.5, 14.5, 5.5, {none, Only1, Only2, Changed, none});
        return;
    case TViewCommandId::DiffFull:
        Page(p, QRectF(3.5, 1.5, 13, 17));
        Lines(p, 5.5, 14.5, 4, {none, none, Changed, none, none});
        return;
    case TViewCommandId::DiffContext:
        Page(p, QRectF(3.5, 1.5, 13, 17));
        Lines(p, 5.5, 14.5, 4.5, {none, Changed});
        p.setPen(QPen(Ink, 1, Qt::DotLine));
        p.drawLine(QPointF(4.5, 10), QPointF(15.5, 10));
        Lines(p, 5.5, 14.5, 13, {Only1, none});
        return;
    case TViewCommandId::DiffOnly:
        Page(p, QRectF(3.5, 1.5, 13, 17));
        Lines(p, 5.5, 14.5, 5, {Changed, Only1, Only2, Changed});
        return;
    case TViewCommandId::LineNos: {
        QFont font;
        font.setPixelSize(7);
        p.setFont(font);
        p.setPen(Ink);
        // The numbers 1 to 3 sit right-aligned in a 7-unit column, in rows 6 units tall starting
        // at y 1, 7 and 13.
        for (int i = 0; i < 3; ++i)
            p.drawText(QRectF(0, 1 + i * 6, 7, 6), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(i + 1));
        Lines(p, 9, 18, 4, {none, none, none, none, none});
        return;
    }
    case TViewCommandId::InlineDiff:
        // A changed line with a stronger mark where it differs.
        Page(p, QRectF(2.5, 4.5, 15, 11));
        p.fillRect(QRectF(4, 8, 12, 4), Changed);
        p.fillRect(QRectF(8, 8, 5, 4), Changed.darker(160));
        p.setPen(QPen(Ink, 1));
        p.drawLine(QPointF(4, 10), QPointF(16, 10));
        return;
    case TViewCommandId::ProportionalFont:
        Letters(p, QStringLiteral("Aa"), QStringLiteral("Arial"), QFont::SansSerif);
        return;
    case TViewCommandId::FixedFont:
        Letters(p, QStringLiteral("Aa"), QStringLiteral("Courier New"), QFont::Monospace);
        p.setPen(QPen(Ink, 1));
        for (int x = 4; x <= 16; x += 6)
            p.drawLine(QPointF(x, 15.5), QPointF(x, 17.5));
        p.drawLine(QPointF(4, 17.5), QPointF(16, 17.5));
        return;
    }
}

} // namespace

QIcon ViewCommandIcon(TViewCommandId id) {
    return MakeIcon([id](QPainter& p) { DrawView(p, id); });
}

QIcon PrintIcon() {
    return ThemeOr("document-print", [](QPainter& p) {
        Page(p, QRectF(5.5, 1.5, 9, 7));
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(200, 200, 200));
        p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
        Page(p, QRectF(5.5, 12.5, 9, 6));
        Lines(p, 7, 13, 15, {QColor(), QColor()});
    });
}

QIcon FindIcon() {
    return ThemeOr("edit-find", [](QPainter& p) {
        p.setPen(QPen(Ink, 2));
        p.setBrush(Paper);
        p.drawEllipse(QRectF(2.5, 2.5, 10, 10));
        p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11.5, 11.5), QPointF(17, 17));
    });
}
