#pragma once

#include <QLabel>

namespace components {

/// A static one-line text that sizes itself to its text: width = text width + 1,
/// height = text height + 1 in its own font, measured on every set; the top-left
/// corner stays where it was placed. An ampersand is shown as it is.
///
/// Measuring loads the font's glyph tables, so a label that is not on screen
/// is measured when it is shown; fitToText() measures at once.
class THILabel : public QLabel
{
    Q_OBJECT

public:
    explicit THILabel(QWidget *parent = nullptr);
    THILabel(const QString &text, QWidget *parent = nullptr);

    /// Replaces the text and re-sizes the label. Setting the text it already
    /// shows costs nothing: the label is already that size.
    void setLabelText(const QString &text);

    /// What a screen reader names the label by, before its text: a label that
    /// shows a changing value reads as "caption: text", or the caption alone
    /// while it shows nothing. Without a caption the label is named by its text.
    void setAccessibleCaption(const QString &caption);

    /// The size the label takes for a text in its current font.
    QSize sizeForText(const QString &text) const;

    /// Gives the label the size of its text now, also while it is hidden.
    void fitToText();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    /// Fits the label to its text if it is on screen; otherwise on show.
    void refit();
    void nameForReaders();

    bool m_fitPending = false;
    QString m_caption;
};

} // namespace components
