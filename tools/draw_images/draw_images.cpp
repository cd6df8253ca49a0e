// Draws the program's pictures into a folder (normally resources/):
//   ICON0.png                 32 x 32, two green cubes, transparent around them;
//   ICON0.pam, BITMAP0.pam    the same pictures unpacked (netpbm PAM, RGBA), which
//                             the program reads without an image decoder;
//   icons/zenta-loto-N.png    the same picture at the sizes of the icon theme;
//   ICON0.ico                 those pictures in one Windows icon, the file icon
//                             of the Windows program;
//   BITMAP0.png               24 x 24, opaque, a monitor whose blue screen holds a
//                             red and white ball (the version window's picture).
// Run: QT_QPA_PLATFORM=offscreen draw_images resources
#include <QBuffer>
#include <QDir>
#include <QFile>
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

// Pixel by pixel on the 24 x 24 grid, opaque throughout: the version window
// stretches it as plain colour.
QImage bitmap0()
{
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(QColor(200, 200, 200)); // the about panel's colour
    QPainter p(&image);

    const QColor outline(64, 64, 64);
    p.fillRect(QRect(1, 2, 22, 16), outline); // bezel outline
    p.fillRect(QRect(2, 3, 20, 14), QColor(222, 218, 206)); // bezel
    p.fillRect(QRect(3, 4, 18, 12), QColor(24, 40, 140)); // screen edge
    p.fillRect(QRect(4, 5, 16, 10), QColor(40, 80, 220)); // screen
    p.fillRect(QRect(17, 15, 2, 1), QColor(60, 200, 60)); // power lamp
    p.fillRect(QRect(10, 18, 4, 2), outline); // neck
    p.fillRect(QRect(6, 20, 12, 2), outline); // foot
    p.fillRect(QRect(7, 20, 10, 1), QColor(222, 218, 206));

    // The ball: white, its upper half red, a dark rim.
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ball(7.5, 5.5, 9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(ball);
    p.setBrush(QColor(220, 30, 30));
    p.drawChord(ball, 0, 180 * 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 20, 20), 0.8));
    p.drawEllipse(ball);
    p.drawLine(QPointF(7.5, 10), QPointF(16.5, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QRectF(9.5, 7, 2, 1.6)); // shine
    return image;
}

/// netpbm's PAM: a text header, then R G B A bytes row by row.
bool writePam(const QImage &picture, const QString &path)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGBA8888);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray header = QStringLiteral("P7\nWIDTH %1\nHEIGHT %2\nDEPTH 4\nMAXVAL 255\n"
                                             "TUPLTYPE RGB_ALPHA\nENDHDR\n")
                                  .arg(pixels.width())
                                  .arg(pixels.height())
                                  .toLatin1();
    if (file.write(header) != header.size())
        return false;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto row = static_cast<qint64>(pixels.width()) * 4;
        if (file.write(reinterpret_cast<const char *>(pixels.constScanLine(y)), row) != row)
            return false;
    }
    file.close();
    return file.error() == QFileDevice::NoError;
}

/// A Windows icon file: a directory of PNG-compressed pictures, one per size.
bool writeIco(const QList<QImage> &pictures, const QString &path)
{
    QList<QByteArray> pngs;
    for (const QImage &picture : pictures) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "PNG"))
            return false;
        pngs.append(png);
    }
    QByteArray ico;
    const auto put16 = [&ico](int v) {
        ico.append(static_cast<char>(v & 0xFF));
        ico.append(static_cast<char>((v >> 8) & 0xFF));
    };
    const auto put32 = [&put16](qsizetype v) {
        put16(static_cast<int>(v & 0xFFFF));
        put16(static_cast<int>((v >> 16) & 0xFFFF));
    };
    put16(0); // reserved
    put16(1); // an icon, not a cursor
    put16(static_cast<int>(pictures.size()));
    qsizetype offset = 6 + 16 * pictures.size();
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const int size = pictures[i].width();
        ico.append(static_cast<char>(size >= 256 ? 0 : size)); // 0 stands for 256
        ico.append(static_cast<char>(size >= 256 ? 0 : size));
        ico.append('\0'); // no palette
        ico.append('\0');
        put16(1); // colour planes
        put16(32); // bits per pixel
        put32(pngs[i].size());
        put32(offset);
        offset += pngs[i].size();
    }
    for (const QByteArray &png : pngs)
        ico.append(png);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size() && file.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    bool ok = icon0().save(out.filePath(QStringLiteral("ICON0.png")));
    ok = writePam(icon0(), out.filePath(QStringLiteral("ICON0.pam"))) && ok;
    ok = bitmap0().save(out.filePath(QStringLiteral("BITMAP0.png"))) && ok;
    ok = writePam(bitmap0(), out.filePath(QStringLiteral("BITMAP0.pam"))) && ok;
    out.mkpath(QStringLiteral("icons"));
    QList<QImage> sizes;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        sizes.append(icon0(size));
        ok = sizes.back().save(out.filePath(QStringLiteral("icons/zenta-loto-%1.png").arg(size)))
            && ok;
    }
    ok = writeIco(sizes, out.filePath(QStringLiteral("ICON0.ico"))) && ok;
    if (!ok)
        std::fprintf(stderr, "draw_images: cannot write into %s\n", qPrintable(out.path()));
    return ok ? 0 : 1;
}
