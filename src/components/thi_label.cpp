#include "components/thi_label.h"

#include <QEvent>
#include <QFontMetrics>

namespace components {

THILabel::THILabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
    setIndent(0);
    setWordWrap(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(sizeForText(QString()));
}

THILabel::THILabel(const QString &text, QWidget *parent)
    : THILabel(parent)
{
    setLabelText(text);
}

void THILabel::setLabelText(const QString &text)
{
    // The size follows text and font only, and a font change re-sizes the label.
    if (text == QLabel::text())
        return;
    setText(text);
    refit();
    if (!m_caption.isEmpty())
        nameForReaders();
}

void THILabel::setAccessibleCaption(const QString &caption)
{
    m_caption = caption;
    nameForReaders();
}

void THILabel::nameForReaders()
{
    // Setting the name tells a screen reader that follows the label.
    if (m_caption.isEmpty() || text().isEmpty())
        setAccessibleName(m_caption);
    else
        setAccessibleName(m_caption + QStringLiteral(": ") + text());
}

void THILabel::fitToText()
{
    m_fitPending = false;
    resize(sizeForText(text()));
}

void THILabel::refit()
{
    if (isVisible())
        fitToText();
    else
        m_fitPending = true;
}

bool THILabel::event(QEvent *event)
{
    // A hidden window's labels are measured when it is shown, before its paint.
    if (m_fitPending && event->type() == QEvent::Show)
        fitToText();
    return QLabel::event(event);
}

QSize THILabel::sizeForText(const QString &text) const
{
    if (text.isEmpty())
        return {1, 1};
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text) + 1, metrics.height() + 1};
}

void THILabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        refit();
}

} // namespace components
