#pragma once

#include <QImage>
#include <QWidget>

namespace components {

/// A picture box that stretches its bitmap over its whole area with smooth
/// filtering, ignoring the bitmap's proportions. Without a bitmap the area
/// shows the button-face colour.
class StretchedPicture : public QWidget
{
    Q_OBJECT

public:
    explicit StretchedPicture(QWidget *parent = nullptr);

    /// Loads the bitmap resource `name` (":/<name>.pam"); a missing one leaves
    /// the picture empty. Returns whether it loaded.
    bool loadResource(const QString &name);

    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace components
