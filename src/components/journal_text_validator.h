#pragma once

#include <QValidator>

namespace components {

/// Keeps what the user types, pastes or drops into a box on one journal line:
/// a TAB, CR or LF becomes a blank and a NUL is dropped, since the journal
/// file cannot hold them in a cell. Only the text that came in since the last
/// accepted text is touched, so a text the program put there stays as it is.
class JournalTextValidator : public QValidator
{
    Q_OBJECT

public:
    explicit JournalTextValidator(QObject *parent = nullptr);

    /// Takes `text` as it stands: the program is about to show it.
    void trust(const QString &text) { m_accepted = text; }

    State validate(QString &input, int &pos) const override;

private:
    mutable QString m_accepted;
};

} // namespace components
