#include "windows/journal_printout.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>

#include "components/text_codec.h"

namespace windows {
namespace {

// Widths on screen are pixels at 96 per inch.
constexpr double ScreenDpi = 96;
constexpr double MarginMm = 15;
// A cell shows at most as much of its text as the table on screen does.
constexpr std::size_t ShownBytes = 259;
constexpr auto CellAlignment = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

QFont printFont(double points, bool bold)
{
    QFont font;
    // Arial where it is installed (Windows), else its metric twin with Cyrillic.
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString printable(std::string_view text)
{
    QString shown = components::fromWin1251(text.substr(0, ShownBytes));
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return shown;
}

// How wide each journal byte prints in a font. A text's width is the sum
// of its bytes', which leaves out kerning only: one pass over the journal's
// bytes finds every column's widest text, where measuring each text through
// the font would take seconds for a long journal.
class ByteWidths
{
public:
    ByteWidths(const QFont &font, const QPaintDevice *device)
    {
        const QFontMetricsF metrics(font, device);
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            m_widths[static_cast<std::size_t>(b)]
                = metrics.horizontalAdvance(printable(std::string_view(&byte, 1)));
        }
    }

    double operator()(std::string_view text) const
    {
        double width = 0;
        for (const char c : text.substr(0, ShownBytes))
            width += m_widths[static_cast<unsigned char>(c)];
        return width;
    }

private:
    std::array<double, 256> m_widths {};
};

} // namespace

// Each journal byte as a glyph of the table font, with its advance. A cell
// whose bytes all have glyphs of their own is drawn as those glyphs side by
// side, which is what laying its text out gives for the digits, dashes and
// letters of a journal (kerning left out, as in measuring the columns):
// shaping each of a long journal's cells anew took most of the time of a
// printout. A cell with a byte the font lacks is laid out as text, so that
// another font stands in for it.
class CellGlyphs
{
public:
    CellGlyphs(const QFont &font, const QPaintDevice *device)
        : m_font(QRawFont::fromFont(QFont(font, device)))
    {
        if (!m_font.isValid())
            return;
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QList<quint32> glyph
                = m_font.glyphIndexesForString(printable(std::string_view(&byte, 1)));
            if (glyph.size() != 1 || glyph.front() == 0)
                continue;
            const auto at = static_cast<std::size_t>(b);
            m_glyph[at] = glyph.front();
            m_advance[at] = m_font.advancesForGlyphIndexes(glyph).front().x();
        }
    }

    /// Appends the glyphs of a cell whose text starts at `origin` on its
    /// baseline; false, adding nothing, when a byte has no glyph here.
    bool append(std::string_view text, QPointF origin, QList<quint32> &glyphs,
        QList<QPointF> &positions) const
    {
        for (const char c : text) {
            if (m_glyph[static_cast<unsigned char>(c)] == 0)
                return false;
        }
        double x = origin.x();
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            glyphs.push_back(m_glyph[b]);
            positions.push_back(QPointF(x, origin.y()));
            x += m_advance[b];
        }
        return true;
    }

    /// Draws what was appended and starts afresh.
    void draw(QPainter &painter, QList<quint32> &glyphs, QList<QPointF> &positions) const
    {
        if (glyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(m_font);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
        glyphs.clear();
        positions.clear();
    }

private:
    QRawFont m_font;
    std::array<quint32, 256> m_glyph {};
    std::array<double, 256> m_advance {};
};

JournalPrintout::JournalPrintout(const journal::DrawJournal &journal, QString caption, QDate date)
    : m_journal(journal)
    , m_caption(std::move(caption))
    , m_date(date.toString(QStringLiteral("dd.MM.yyyy")))
{ }

void JournalPrintout::useA4Portrait(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter));
}

void JournalPrintout::useA4Fitting(QPagedPaintDevice &device)
{
    useA4Portrait(device);
    layOut(device);
    if (m_scale < 1 || stripCount() > 1) {
        device.setPageOrientation(QPageLayout::Landscape);
        layOut(device);
    }
}

void JournalPrintout::measureColumns(const QPaintDevice *device, double dpi)
{
    // Every column at least as wide as on screen, and as wide as its widest
    // text, so that no cell is cut short.
    const std::size_t columns = m_journal.columnCount();
    const QFont table = printFont(9, false);
    const ByteWidths cellWidth(table, device);
    const ByteWidths captionWidth(printFont(9, true), device);
    std::vector<double> widest(columns, 0);
    for (std::size_t c = 0; c < columns; ++c)
        widest[c] = captionWidth(m_journal.column(c).caption);
    std::vector<std::string_view> cells(columns);
    for (std::size_t row = 0; row < m_journal.rowCount(); ++row) {
        m_journal.rowCells(row, cells);
        for (std::size_t c = 0; c < columns; ++c)
            widest[c] = std::max(widest[c], cellWidth(cells[c]));
    }
    // Padding on both sides, and half a character more for the kerning
    // and rounding that the sums leave out.
    const double padding = QFontMetricsF(table, device).averageCharWidth() * 1.5;
    m_naturalWidth.resize(columns);
    for (std::size_t c = 0; c < columns; ++c)
        m_naturalWidth[c] = std::max(
            m_journal.column(c).width * dpi / ScreenDpi, widest[c] > 0 ? widest[c] + padding : 0.0);
    m_measuredDpi = dpi;
}

// Whole columns, scaled, as many to a strip as fit the page's width.
void JournalPrintout::cutIntoStrips()
{
    m_strips.assign(1, Strip {});
    m_left.clear();
    m_width.clear();
    m_whole.clear();
    double x = 0;
    for (std::size_t c = 0; c < m_naturalWidth.size(); ++c) {
        // A single column wider than the page is cut off at its edge.
        const double width = std::min(m_naturalWidth[c] * m_scale, m_page.width());
        Strip &strip = m_strips.back();
        if (x + width > m_page.width() + 0.5 && strip.endColumn > strip.firstColumn) {
            const int next = strip.endColumn;
            m_strips.push_back({next, next});
            x = 0;
        }
        m_left.push_back(x);
        m_width.push_back(width);
        m_whole.push_back(width >= m_naturalWidth[c] * m_scale);
        x += width;
        m_strips.back().endColumn = static_cast<int>(c) + 1;
    }
}

void JournalPrintout::layOut(const QPagedPaintDevice &device)
{
    const double dpi = device.logicalDpiX();
    const QRect paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX());
    m_page = QRectF(0, 0, paintRect.width(), paintRect.height());

    // Columns as wide as their texts; a journal wider than the page is drawn
    // smaller, and below the smallest readable size cut into strips.
    const std::size_t columns = m_journal.columnCount();
    if (m_measuredDpi != dpi || m_naturalWidth.size() != columns)
        measureColumns(&device, dpi);
    double total = 0;
    for (std::size_t c = 0; c < columns; ++c)
        total += m_naturalWidth[c];
    m_scale = total > m_page.width() ? std::max(MinScale, m_page.width() / total) : 1.0;

    m_headingFont = printFont(11, true);
    m_footerFont = printFont(8, false);
    m_tableFont = printFont(9 * m_scale, false);
    m_captionFont = printFont(9 * m_scale, true);

    cutIntoStrips();

    const QFontMetricsF heading(m_headingFont, &device);
    const QFontMetricsF table(m_tableFont, &device);
    const QFontMetricsF footer(m_footerFont, &device);
    m_headingHeight = heading.height() * 1.8;
    m_rowHeight = table.height() * 1.4;
    m_footerHeight = footer.height() * 2;
    m_padding = table.averageCharWidth() * 0.5;
    m_baseline = (m_rowHeight - table.ascent() - table.descent()) / 2 + table.ascent();
    const double rowsHeight = m_page.height() - m_headingHeight - m_rowHeight - m_footerHeight;
    m_rowsPerPage = std::max(1, static_cast<int>(std::floor(rowsHeight / m_rowHeight)));
    const auto rows = static_cast<long long>(m_journal.rowCount());
    m_rowPages = static_cast<int>(std::max(1LL, (rows + m_rowsPerPage - 1) / m_rowsPerPage));
}

bool JournalPrintout::print(QPagedPaintDevice &device, const Progress &progress) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const int pages = pageCount();
    const CellGlyphs glyphs(m_tableFont, &device);
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        paintPage(painter, page, glyphs);
        if (progress && !progress(page + 1, pages)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

void JournalPrintout::paintCell(QPainter &painter, int column, double y, const QString &text) const
{
    const auto c = static_cast<std::size_t>(column);
    // A column as wide as its widest text takes every cell as it is, at its
    // baseline, without laying it out in a box.
    if (m_whole[c]) {
        painter.drawText(QPointF(m_left[c] + m_padding, y + m_baseline), text);
        return;
    }
    const QRectF cell(m_left[c] + m_padding, y, m_width[c] - 2 * m_padding, m_rowHeight);
    const QFontMetricsF metrics(painter.font(), painter.device());
    if (metrics.horizontalAdvance(text) <= cell.width())
        painter.drawText(cell, CellAlignment, text);
    else
        painter.drawText(
            cell, CellAlignment, metrics.elidedText(text, Qt::ElideRight, cell.width()));
}

void JournalPrintout::paintPage(QPainter &painter, int page, const CellGlyphs &glyphs) const
{
    const int strips = stripCount();
    const Strip &strip = m_strips[static_cast<std::size_t>(page % strips)];
    const int firstRow = page / strips * m_rowsPerPage;
    const int endRow = std::min(firstRow + m_rowsPerPage, static_cast<int>(m_journal.rowCount()));
    const double right = strip.endColumn > strip.firstColumn
        ? m_left[static_cast<std::size_t>(strip.endColumn - 1)]
            + m_width[static_cast<std::size_t>(strip.endColumn - 1)]
        : m_page.width();

    painter.setPen(Qt::black);
    painter.setFont(m_headingFont);
    const QRectF headingLine(0, 0, m_page.width(), m_headingHeight / 1.8);
    const QFontMetricsF heading(m_headingFont, painter.device());
    painter.drawText(headingLine, CellAlignment,
        heading.elidedText(m_caption, Qt::ElideRight, m_page.width() * 0.75));
    painter.drawText(headingLine, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_date);

    // Column captions on every page, with a rule under them.
    double y = m_headingHeight;
    painter.setFont(m_captionFont);
    for (int c = strip.firstColumn; c < strip.endColumn; ++c)
        paintCell(painter, c, y, printable(m_journal.column(static_cast<std::size_t>(c)).caption));
    y += m_rowHeight;
    painter.drawLine(QPointF(0, y), QPointF(right, y));

    painter.setFont(m_tableFont);
    // Each row split once, up to the strip's last column; the cells that
    // fit their columns go out as one run of glyphs for the whole page.
    std::vector<std::string_view> cells(static_cast<std::size_t>(strip.endColumn));
    QList<quint32> glyphIndexes;
    QList<QPointF> positions;
    for (int row = firstRow; row < endRow; ++row) {
        m_journal.rowCells(static_cast<std::size_t>(row), cells);
        for (int c = strip.firstColumn; c < strip.endColumn; ++c) {
            const auto column = static_cast<std::size_t>(c);
            const std::string_view text = cells[column].substr(0, ShownBytes);
            if (m_whole[column]
                && glyphs.append(text, QPointF(m_left[column] + m_padding, y + m_baseline),
                    glyphIndexes, positions))
                continue;
            paintCell(painter, c, y, printable(text));
        }
        y += m_rowHeight;
    }
    glyphs.draw(painter, glyphIndexes, positions);

    painter.setFont(m_footerFont);
    const QRectF footerLine(
        0, m_page.height() - m_footerHeight / 2, m_page.width(), m_footerHeight / 2);
    painter.drawText(footerLine, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
        QStringLiteral("стр. %1 из %2").arg(page + 1).arg(pageCount()));
    if (strips > 1)
        painter.drawText(footerLine, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
            QStringLiteral("столбцы %1–%2 из %3")
                .arg(strip.firstColumn + 1)
                .arg(strip.endColumn)
                .arg(m_journal.columnCount()));
}

std::optional<journal::FileError> saveJournalPdf(const journal::DrawJournal &journal,
    const QString &caption, QDate date, const QString &path,
    const JournalPrintout::Progress &progress, bool *stopped)
{
    if (stopped != nullptr)
        *stopped = false;
    // The pages are made in memory and written only when all are done, as
    // safely as the journal's own save: a stopped export leaves nothing.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    bool stop = false;
    bool painted = false;
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(caption);
        writer.setCreator(QStringLiteral("ЗЕНТА ЛОТО"));
        writer.setResolution(300);
        JournalPrintout printout(journal, caption, date);
        printout.useA4Fitting(writer);
        painted = printout.print(writer, [&](int done, int pages) {
            stop = progress && !progress(done, pages);
            return !stop;
        });
    }
    if (stop) {
        if (stopped != nullptr)
            *stopped = true;
        return std::nullopt;
    }
    const QString failure = QStringLiteral("Не удалось сохранить PDF в файл «%1»: %2.");
    if (!painted)
        return journal::FileError {
            failure.arg(path, QStringLiteral("страницы не удалось создать"))};
    const QByteArray &bytes = pdf.data();
    return journal::saveFileBytes(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), failure);
}

} // namespace windows
