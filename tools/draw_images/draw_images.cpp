// Draws the program's pictures into a folder (normally resources/):
//   ICON0.png                 32 x 32, two green cubes, transparent around them;
//   icons/zenta-loto-N.png    the same picture at the sizes of the icon theme.
// Run: QT_QPA_PLATFORM=offscreen draw_images resources
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cstdio>

namespace {

// One cube in a simple oblique view: front face, top face, right face.
void drawCube(QPainter &p, QPointF origin, qreal edge, qreal depth, QColor base)
{
    const QPointF a = origin; // front, top-left
    const QPointF b = origin + QPointF(edge, 0); // front, top-right
    const QPointF c = origin + QPointF(edge, edge); // front, bottom-right
    const QPointF d = origin + QPointF(0, edge); // front, bottom-left
    const QPointF back(depth, -depth);

    p.setPen(QPen(base.darker(260), 1));
    p.setBrush(base);
    p.drawPolygon(QPolygonF({a, b, c, d}));
    p.setBrush(base.lighter(135));
    p.drawPolygon(QPolygonF({a, a + back, b + back, b}));
    p.setBrush(base.darker(150));
    p.drawPolygon(QPolygonF({b, b + back, c + back, c}));
}

// Drawn on a 32-unit grid, scaled to the requested size.
QImage icon0(int size = 32)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    drawCube(p, QPointF(2.5, 13.5), 13, 5, QColor(40, 170, 60));
    drawCube(p, QPointF(14.5, 13.5), 13, 5, QColor(90, 200, 70));
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    bool ok = icon0().save(out.filePath(QStringLiteral("ICON0.png")));
    out.mkpath(QStringLiteral("icons"));
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        ok = icon0(size).save(out.filePath(QStringLiteral("icons/zenta-loto-%1.png").arg(size)))
            && ok;
    if (!ok)
        std::fprintf(stderr, "draw_images: cannot write into %s\n", qPrintable(out.path()));
    return ok ? 0 : 1;
}
