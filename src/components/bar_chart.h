#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

namespace components {

/// A bar chart painted with QPainter: groups of bars side by side, one bar per
/// series in each category, an optional horizontal reference line (what chance
/// expects), a value axis with round steps, a title and a legend below. Texts
/// and background follow the widget's palette, so the chart reads in light and
/// dark themes alike; the bars keep the colours they are given.
class BarChart : public QWidget
{
    Q_OBJECT

public:
    struct Series
    {
        QString name;
        QColor colour;
        QList<double> values; ///< one per category; missing values draw no bar
    };

    explicit BarChart(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    /// One label per category; an empty label leaves its place under the bars
    /// blank, so that a long row of numbers can be named every fifth.
    void setCategories(const QStringList &labels);
    void setSeries(const QList<Series> &series);
    void setReferenceLine(double value, const QString &name, const QColor &colour);
    void clearReferenceLine();
    /// How the value axis writes its steps (plain numbers by default).
    void setValueText(std::function<QString(double)> text);

    QString title() const { return m_title; }
    int categoryCount() const { return static_cast<int>(m_categories.size()); }
    const QList<Series> &series() const { return m_series; }
    std::optional<double> referenceValue() const;

    /// The top of the value axis and its step: round numbers that hold every
    /// bar and the reference line.
    struct Scale
    {
        double top = 1;
        double step = 1;
    };
    static Scale scaleFor(double largest);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Reference
    {
        double value;
        QString name;
        QColor colour;
    };

    void updateDescription();
    void paintTitle(QPainter &p, QRect &area) const;
    void paintLegend(QPainter &p, QRect &area) const;
    double largestValue() const;
    int valueAxisWidth(const Scale &scale) const;
    QRect plotArea(const QRect &area, int axisWidth) const;
    void paintValueAxis(
        QPainter &p, const QRect &area, const QRect &plot, const Scale &scale, int axisWidth) const;
    void paintBars(QPainter &p, const QRect &plot, const Scale &scale) const;
    void paintReferenceLine(QPainter &p, const QRect &plot, const Scale &scale) const;

    QString m_title;
    QStringList m_categories;
    QList<Series> m_series;
    std::optional<Reference> m_reference;
    std::function<QString(double)> m_valueText;
};

} // namespace components
