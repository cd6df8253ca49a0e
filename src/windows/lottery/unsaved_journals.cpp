#include "windows/unsaved_journals.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

#include "components/form.h"
#include "windows/journal_window.h"

namespace windows {

UnsavedAnswer askAboutUnsaved(QWidget *owner, std::span<JournalWindow *const> windows)
{
    QStringList names;
    for (const JournalWindow *window : windows)
        names << QStringLiteral("«%1»").arg(window->form()->windowTitle());
    const QString text = windows.size() == 1
        ? QStringLiteral("Журнал окна %1 изменён и не сохранён.").arg(names.first())
        : QStringLiteral("Журналы окон %1 изменены и не сохранены.").arg(names.join(", "));

    QMessageBox box(QMessageBox::Warning, QStringLiteral("ЗЕНТА ЛОТО"), text,
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
    box.setInformativeText(QStringLiteral("Сохранить изменения?"));
    box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedAnswer::Save;
    case QMessageBox::Discard:
        return UnsavedAnswer::Discard;
    default:
        return UnsavedAnswer::Cancel;
    }
}

bool settleUnsaved(QWidget *owner, std::span<JournalWindow *const> windows, UnsavedAnswer *answer)
{
    const UnsavedAnswer given = askAboutUnsaved(owner, windows);
    if (answer)
        *answer = given;
    switch (given) {
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        return false;
    case UnsavedAnswer::Save:
        break;
    }
    for (JournalWindow *window : windows)
        if (!window->saveJournalWithDialog())
            return false;
    return true;
}

} // namespace windows
