#include "components/stretched_picture.h"

#include <QPainter>

#include "components/stored_picture.h"
#include "components/system_colours.h"

namespace components {

StretchedPicture::StretchedPicture(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool StretchedPicture::loadResource(const QString &name)
{
    // The bitmap is stretched as plain colour, the way a halftone blit copies it.
    m_image = readStoredPicture(QStringLiteral(":/%1.pam").arg(name))
                  .convertToFormat(QImage::Format_RGB32);
    update();
    return !m_image.isNull();
}

void StretchedPicture::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    if (m_image.isNull()) {
        painter.fillRect(rect(), systemColour(SystemColour::ButtonFace));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_image);
}

} // namespace components
