#pragma once

#include <QDate>
#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "journal/draw_journal.h"

class QPainter;
class QPagedPaintDevice;
class QPaintDevice;

namespace windows {

class CellGlyphs;

/// A journal laid out on printed pages: on every page the window's caption
/// and the date, the column captions, as many rows as fit, and "стр. N из M".
///
/// Columns are as wide as on screen, or as their widest texts where those
/// are wider, so that every cell prints whole. A journal wider than the page
/// is drawn smaller, down to MinScale of its size; one wider still is cut
/// into strips of whole columns, and the strips of the same rows follow each
/// other, so that they can be laid side by side. Only a text wider than a
/// whole page is cut short at the page's edge.
class JournalPrintout
{
public:
    /// Below this the text would be too small to read.
    static constexpr double MinScale = 0.7;

    /// Called after each page with the pages done and the page count;
    /// false stops the printing.
    using Progress = std::function<bool(int done, int pages)>;

    JournalPrintout(const journal::DrawJournal &journal, QString caption, QDate date);

    /// Pages of A4 in portrait, with margins of 15 mm: what a printout
    /// starts with; a print preview lets the user change it.
    static void useA4Portrait(QPagedPaintDevice &device);

    /// Pages of A4 with margins of 15 mm, turned to landscape when the
    /// columns do not fit a portrait page as they are; lays the pages out.
    void useA4Fitting(QPagedPaintDevice &device);

    /// Lays the pages out for the device's page. The journal must not change
    /// until printing is over.
    void layOut(const QPagedPaintDevice &device);

    int pageCount() const { return m_rowPages * stripCount(); }
    int stripCount() const { return static_cast<int>(m_strips.size()); }
    int rowsPerPage() const { return m_rowsPerPage; }
    double scale() const { return m_scale; }

    /// Paints every page onto the laid-out device; false when stopped by
    /// `progress` or when the device could not be painted on.
    bool print(QPagedPaintDevice &device, const Progress &progress = {}) const;

private:
    struct Strip
    {
        int firstColumn = 0;
        int endColumn = 0;
    };

    void measureColumns(const QPaintDevice *device, double dpi);
    void cutIntoStrips();
    void paintPage(QPainter &painter, int page, const CellGlyphs &glyphs) const;
    void paintCell(QPainter &painter, int column, double y, const QString &text) const;

    const journal::DrawJournal &m_journal;
    QString m_caption;
    QString m_date;
    QFont m_headingFont;
    QFont m_tableFont;
    QFont m_captionFont;
    QFont m_footerFont;
    QRectF m_page; // the printable area, in device pixels
    std::vector<double> m_left; // each column's left edge within its strip
    std::vector<double> m_width; // each column's width
    std::vector<bool> m_whole; // whether the column holds its widest text
    std::vector<Strip> m_strips;
    std::vector<double> m_naturalWidth; // each column's width at full size
    double m_measuredDpi = 0;
    double m_headingHeight = 0;
    double m_rowHeight = 0;
    double m_footerHeight = 0;
    double m_padding = 0;
    double m_baseline = 0; // from a row's top
    double m_scale = 1;
    int m_rowsPerPage = 1;
    int m_rowPages = 1;
};

/// Writes the printout to a PDF file atomically: a stopped or failed
/// export leaves no file and an old file as it was. `stopped` tells the two
/// apart; it is set when `progress` stopped the export.
[[nodiscard]] std::optional<journal::FileError> saveJournalPdf(const journal::DrawJournal &journal,
    const QString &caption, QDate date, const QString &path,
    const JournalPrintout::Progress &progress = {}, bool *stopped = nullptr);

} // namespace windows
