#include "components/bar_chart.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace components {

namespace {

constexpr int kMargin = 8;
constexpr int kTick = 4;
constexpr int kSwatch = 12;

QString plainNumber(double value)
{
    return QString::number(value, 'g', 6);
}

// The number of steps from 0 to the top of the scale.
int stepsOf(const BarChart::Scale &scale)
{
    return static_cast<int>(std::lround(scale.top / scale.step));
}

// The row of the plot at which a value lies.
int heightOf(const QRect &plot, const BarChart::Scale &scale, double value)
{
    return plot.bottom() - static_cast<int>(std::lround(value / scale.top * plot.height()));
}

} // namespace

BarChart::BarChart(QWidget *parent)
    : QWidget(parent)
    , m_valueText(plainNumber)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void BarChart::setTitle(const QString &title)
{
    m_title = title;
    updateDescription();
    update();
}

void BarChart::setCategories(const QStringList &labels)
{
    m_categories = labels;
    updateDescription();
    update();
}

void BarChart::setSeries(const QList<Series> &series)
{
    m_series = series;
    updateDescription();
    update();
}

void BarChart::setReferenceLine(double value, const QString &name, const QColor &colour)
{
    m_reference = Reference {value, name, colour};
    updateDescription();
    update();
}

void BarChart::clearReferenceLine()
{
    m_reference.reset();
    updateDescription();
    update();
}

void BarChart::setValueText(std::function<QString(double)> text)
{
    m_valueText = text ? std::move(text) : plainNumber;
    update();
}

std::optional<double> BarChart::referenceValue() const
{
    if (!m_reference)
        return std::nullopt;
    return m_reference->value;
}

BarChart::Scale BarChart::scaleFor(double largest)
{
    if (!(largest > 0) || !std::isfinite(largest))
        return {};
    // Steps of 1, 2 or 5 times a power of ten, at most eight of them.
    const double rough = largest / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (largest / step <= 8)
            break;
    }
    const double top = std::ceil(largest / step - 1e-9) * step;
    return {top > 0 ? top : step, step};
}

QSize BarChart::sizeHint() const
{
    return {520, 280};
}

QSize BarChart::minimumSizeHint() const
{
    return {240, 200};
}

// Screen readers get the figures the bars show, since they cannot see them.
void BarChart::updateDescription()
{
    QStringList parts;
    if (!m_title.isEmpty())
        parts << m_title;
    for (const Series &s : m_series) {
        QStringList values;
        for (qsizetype i = 0; i < s.values.size() && i < m_categories.size(); ++i)
            values << QStringLiteral("%1: %2").arg(
                m_categories[i].isEmpty() ? QString::number(i + 1) : m_categories[i],
                plainNumber(s.values[i]));
        parts << QStringLiteral("%1 — %2").arg(s.name, values.join(QStringLiteral(", ")));
    }
    if (m_reference)
        parts << QStringLiteral("%1: %2").arg(m_reference->name, plainNumber(m_reference->value));
    setAccessibleDescription(parts.join(QStringLiteral(". ")));
}

void BarChart::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), palette().base());
    p.setRenderHint(QPainter::Antialiasing, false);
    QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    paintTitle(p, area);
    paintLegend(p, area);
    const Scale scale = scaleFor(largestValue());
    const int axisWidth = valueAxisWidth(scale);
    const QRect plot = plotArea(area, axisWidth);
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    paintValueAxis(p, area, plot, scale, axisWidth);
    paintBars(p, plot, scale);
    paintReferenceLine(p, plot, scale);
}

// The title, bold and centred, on the top line of the area, which then
// starts below it.
void BarChart::paintTitle(QPainter &p, QRect &area) const
{
    if (m_title.isEmpty())
        return;
    const int line = QFontMetrics(font()).height();
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRect(area.left(), area.top(), area.width(), line),
        Qt::AlignHCenter | Qt::AlignVCenter, m_title);
    p.setFont(font());
    area.setTop(area.top() + line + kMargin);
}

// The legend on the bottom line of the area, which then ends above it: a
// swatch and a name for each series and the reference line.
void BarChart::paintLegend(QPainter &p, QRect &area) const
{
    struct Entry
    {
        QString name;
        QColor colour;
        bool isLine;
    };
    QList<Entry> legend;
    for (const Series &s : m_series)
        legend.push_back({s.name, s.colour, false});
    if (m_reference)
        legend.push_back({m_reference->name, m_reference->colour, true});
    if (legend.isEmpty())
        return;
    const QColor ink = palette().color(QPalette::Text);
    const QFontMetrics fm(font());
    const int line = fm.height();
    int width = 0;
    for (const Entry &e : legend)
        width += kSwatch + 4 + fm.horizontalAdvance(e.name) + 2 * kMargin;
    int x = area.left() + std::max(0, (area.width() - width) / 2);
    const int y = area.bottom() - line + 1;
    for (const Entry &e : legend) {
        const QRect swatch(x, y + (line - kSwatch) / 2, kSwatch, kSwatch);
        if (e.isLine)
            p.fillRect(swatch.x(), swatch.center().y() - 1, kSwatch, 2, e.colour);
        else
            p.fillRect(swatch, e.colour);
        p.setPen(ink);
        p.drawText(QRect(swatch.right() + 5, y, fm.horizontalAdvance(e.name) + 1, line),
            Qt::AlignLeft | Qt::AlignVCenter, e.name);
        x += kSwatch + 4 + fm.horizontalAdvance(e.name) + 2 * kMargin;
    }
    area.setBottom(area.bottom() - line - kMargin);
}

// The largest value a bar or the reference line reaches.
double BarChart::largestValue() const
{
    double largest = m_reference ? m_reference->value : 0.0;
    for (const Series &s : m_series)
        for (double v : s.values)
            if (std::isfinite(v))
                largest = std::max(largest, v);
    return largest;
}

int BarChart::valueAxisWidth(const Scale &scale) const
{
    const QFontMetrics fm(font());
    int width = 0;
    for (int i = 0; i <= stepsOf(scale); ++i)
        width = std::max(width, fm.horizontalAdvance(m_valueText(i * scale.step)));
    return width;
}

// Where the bars go: right of the value axis, above the category labels.
QRect BarChart::plotArea(const QRect &area, int axisWidth) const
{
    const int line = QFontMetrics(font()).height();
    const bool hasLabels = std::any_of(m_categories.begin(), m_categories.end(),
        [](const QString &label) { return !label.isEmpty(); });
    return {area.left() + axisWidth + kTick + 2, area.top() + line / 2,
        area.width() - axisWidth - kTick - 2 - line / 2,
        area.height() - line / 2 - (hasLabels ? line + kTick : 0)};
}

// The value axis with its ticks, figures and grid lines, and the two axes.
void BarChart::paintValueAxis(
    QPainter &p, const QRect &area, const QRect &plot, const Scale &scale, int axisWidth) const
{
    const QColor ink = palette().color(QPalette::Text);
    const int line = QFontMetrics(font()).height();
    QColor grid = ink;
    grid.setAlpha(40);
    for (int i = 0; i <= stepsOf(scale); ++i) {
        const double value = i * scale.step;
        const int y = heightOf(plot, scale, value);
        p.setPen(grid);
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(ink);
        p.drawLine(plot.left() - kTick, y, plot.left(), y);
        p.drawText(QRect(area.left(), y - line / 2, axisWidth, line),
            Qt::AlignRight | Qt::AlignVCenter, m_valueText(value));
    }
    p.setPen(ink);
    p.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
    p.drawLine(plot.left(), plot.bottom(), plot.right(), plot.bottom());
}

// One slot per category: the series' bars side by side, the label below.
void BarChart::paintBars(QPainter &p, const QRect &plot, const Scale &scale) const
{
    const int categories = static_cast<int>(m_categories.size());
    if (categories == 0)
        return;
    const QColor ink = palette().color(QPalette::Text);
    const QFontMetrics fm(font());
    const int line = fm.height();
    const double slot = double(plot.width()) / categories;
    const int seriesCount = std::max<int>(1, static_cast<int>(m_series.size()));
    const double barWidth = slot * 0.8 / seriesCount;
    for (int c = 0; c < categories; ++c) {
        const double slotLeft = plot.left() + c * slot + slot * 0.1;
        for (int s = 0; s < static_cast<int>(m_series.size()); ++s) {
            const Series &series = m_series[s];
            if (c >= series.values.size() || !std::isfinite(series.values[c])
                || series.values[c] <= 0)
                continue;
            const int left = static_cast<int>(std::lround(slotLeft + s * barWidth));
            const int right = static_cast<int>(std::lround(slotLeft + (s + 1) * barWidth));
            const int top = heightOf(plot, scale, std::min(series.values[c], scale.top));
            p.fillRect(
                QRect(QPoint(left, top), QPoint(std::max(left, right - 1), plot.bottom() - 1)),
                series.colour);
        }
        if (!m_categories[c].isEmpty()) {
            const int centre = static_cast<int>(std::lround(plot.left() + (c + 0.5) * slot));
            const int w = fm.horizontalAdvance(m_categories[c]) + 2;
            p.setPen(ink);
            p.drawText(QRect(centre - w / 2, plot.bottom() + kTick, w, line), Qt::AlignCenter,
                m_categories[c]);
        }
    }
}

void BarChart::paintReferenceLine(QPainter &p, const QRect &plot, const Scale &scale) const
{
    if (!m_reference)
        return;
    QPen pen(m_reference->colour);
    pen.setWidth(2);
    p.setPen(pen);
    const int y = heightOf(plot, scale, m_reference->value);
    p.drawLine(plot.left() + 1, y, plot.right(), y);
}

} // namespace components
