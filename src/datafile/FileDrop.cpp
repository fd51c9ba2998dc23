// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/undo/TableUndo.h"
#include "ui/Unit1.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

// One local file, as a file manager drags it; anything else (a folder, several files, a web
// address, text) is not ours to take.
QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls[0].isLocalFile())
        return {};
    const QString fileName = urls[0].toLocalFile();
    return QFileInfo(fileName).isDir() ? QString() : fileName;
}

} // namespace

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QString fileName = droppedFile(event->mimeData());
    if (fileName.isEmpty())
        return;
    event->acceptProposedAction();
    // Loaded once the drop is over: the file manager waits for the drop to end, and the
    // error box of a failed load must not keep it waiting.
    QTimer::singleShot(0, this, [this, fileName] {
        TableHistory::Command command(*history_);
        guarded([&] { megnyitas(this, fileName); });
    });
}
