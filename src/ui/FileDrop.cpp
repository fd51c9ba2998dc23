// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Dialogs.h"
#include "history/TableHistory.h"
#include "runtime/FileNames.h"
#include "runtime/SystemCalls.h"
#include "ui/Unit1.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// The bytes a local file's address names. QUrl::toLocalFile is not used: it turns bytes that
// are not UTF-8 into U+FFFD, naming another file, and keeps a %00 that the system call then
// cuts the name at, opening another file again. An address on another host is not a local file.
std::optional<QByteArray> localFileBytes(const QUrl &url)
{
    if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == u"localhost"))
        return std::nullopt;
    const QByteArray path = QByteArray::fromStdString(sys::localPathOfAddress(
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString()));
    // A NUL is the one byte no file name can hold.
    if (path.isEmpty() || path.contains('\0'))
        return std::nullopt;
    return path;
}

// What was dragged over the window, as a file manager offers it: one local file to load,
// several files (none of which is loaded, which the user is told), or nothing of ours (a folder,
// a web address, text).
struct DroppedFiles {
    bool several = false;
    QString file;
    bool ours() const { return several || !file.isEmpty(); }
};

DroppedFiles droppedFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() > 1) {
        const bool anyFile = std::any_of(urls.begin(), urls.end(),
                                         [](const QUrl &url) { return url.isLocalFile(); });
        return {anyFile, {}};
    }
    const std::optional<QByteArray> path = urls.isEmpty() ? std::nullopt : localFileBytes(urls[0]);
    std::error_code failed;
    if (!path || std::filesystem::is_directory(path->toStdString(), failed))
        return {};
    return {false, fileNameFromBytes(*path)};
}

} // namespace

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (droppedFiles(event->mimeData()).ours())
        event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent *event)
{
    if (droppedFiles(event->mimeData()).ours())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const DroppedFiles dropped = droppedFiles(event->mimeData());
    if (!dropped.ours())
        return;
    event->acceptProposedAction();
    // Answered once the drop is over: the file manager waits for the drop to end, and a box
    // must not keep it waiting.
    if (dropped.several) {
        QTimer::singleShot(
            0, this, [] { ShowMessage(QStringLiteral("Egyszerre egy fájlt lehet betölteni.")); });
        return;
    }
    QTimer::singleShot(0, this, [this, fileName = dropped.file] {
        TableHistory::Command command(*history_);
        guarded([&] { megnyitas(this, fileName); });
    });
}
