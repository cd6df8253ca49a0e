#include "components/journal_text_validator.h"

#include <algorithm>

namespace components {

JournalTextValidator::JournalTextValidator(QObject *parent)
    : QValidator(parent)
{ }

QValidator::State JournalTextValidator::validate(QString &input, int &pos) const
{
    // The new part lies between what is left unchanged at both ends.
    const qsizetype shorter = std::min(input.size(), m_accepted.size());
    qsizetype begin = 0;
    while (begin < shorter && input[begin] == m_accepted[begin])
        ++begin;
    qsizetype kept = 0;
    while (kept < shorter - begin
        && input[input.size() - 1 - kept] == m_accepted[m_accepted.size() - 1 - kept])
        ++kept;

    qsizetype end = input.size() - kept;
    for (qsizetype i = begin; i < end;) {
        const QChar c = input[i];
        if (c == QChar(0)) {
            input.remove(i, 1);
            --end;
            if (pos > i)
                --pos;
            continue;
        }
        if (c == u'\t' || c == u'\r' || c == u'\n')
            input[i] = u' ';
        ++i;
    }
    m_accepted = input;
    return Acceptable;
}

} // namespace components
