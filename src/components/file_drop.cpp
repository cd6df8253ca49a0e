#include "components/file_drop.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace components {
namespace {

bool bringsFiles(const QMimeData *data)
{
    return data && data->hasUrls();
}

QString shownName(const QFileInfo &file)
{
    return QDir::toNativeSeparators(file.absoluteFilePath());
}

} // namespace

DroppedFile droppedFile(const QMimeData &data, const QString &expected)
{
    const QList<QUrl> urls = data.urls();
    if (urls.size() > 1)
        return {{},
            QStringLiteral("Перетащите в окно один файл, а не несколько сразу (сейчас их %1): %2.")
                .arg(urls.size())
                .arg(expected)};
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return {{},
            QStringLiteral("Перетащить в окно можно только файл с дисков этого компьютера: %1.")
                .arg(expected)};
    const QFileInfo file(urls.first().toLocalFile());
    if (file.isDir())
        return {{},
            QStringLiteral("«%1» — это папка. Перетащите в окно один файл из неё: %2.")
                .arg(shownName(file), expected)};
    if (!file.exists())
        return {{}, QStringLiteral("Файл «%1» не найден.").arg(shownName(file))};
    // A pipe or a device would keep the reading waiting, or never end.
    if (!file.isFile())
        return {{},
            QStringLiteral("«%1» — не обычный файл, его нельзя открыть: %2.")
                .arg(shownName(file), expected)};
    // Only opening tells: on Windows another program may hold the file.
    QFile probe(file.absoluteFilePath());
    if (!probe.open(QIODevice::ReadOnly))
        return {{},
            QStringLiteral("Файл «%1» не удаётся прочитать: %2.")
                .arg(shownName(file), probe.errorString())};
    return {file.absoluteFilePath(), {}};
}

FileDrop::FileDrop(QWidget &window, QString expected, Open open)
    : QObject(&window)
    , m_window(window)
    , m_expected(std::move(expected))
    , m_open(std::move(open))
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // Edit boxes take dropped text, and would take a file's name as text.
    for (QWidget *child : window.findChildren<QWidget *>())
        if (child->acceptDrops())
            child->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!bringsFiles(drag->mimeData()))
            return false;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!bringsFiles(drop->mimeData()))
            return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        take(*drop->mimeData());
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

void FileDrop::take(const QMimeData &data)
{
    const DroppedFile file = droppedFile(data, m_expected);
    QPointer<QWidget> window(&m_window);
    QTimer::singleShot(0, this, [this, window, file] {
        if (!window)
            return;
        if (!file.refusal.isEmpty()) {
            QMessageBox::warning(window, window->windowTitle(), file.refusal);
            return;
        }
        m_open(file.path);
    });
}

} // namespace components
