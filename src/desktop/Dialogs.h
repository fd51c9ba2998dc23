// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <exception>
#include <memory>
#include <optional>

// Every modal question the program asks goes through one host: the Qt one in the program,
// a scripted one in the tests.
class DialogHost {
public:
    DialogHost() = default;
    // An interface held through a pointer: a copy would slice away the host it stands for.
    Q_DISABLE_COPY_MOVE(DialogHost)
    virtual ~DialogHost() = default;

    virtual void message(const QString &text) = 0;
    // The error box: true when the user chose OK, false for Cancel.
    virtual bool errorBox(const QString &title, const QString &text) = 0;
    // The file dialogs start in folder.
    virtual std::optional<QString> openFileName(const QString &title, const QString &filter,
                                                const QString &folder) = 0;
    virtual std::optional<QString> saveFileName(const QString &title, const QString &filter,
                                                const QString &folder) = 0;
};

DialogHost &dialogHost();
// Installs a host and hands back the one it replaces.
std::unique_ptr<DialogHost> installDialogHost(std::unique_ptr<DialogHost> host);
std::unique_ptr<DialogHost> makeQtDialogHost();

// A "description|pattern|..." filter list as QFileDialog takes it: "description (pattern);;...",
// whose "(pattern)" the program's dialogs do not show.
QString qtFileFilter(const QString &filter);

// A modal box with one text (lines separated by CR) and an OK button.
void ShowMessage(const QString &text);

// The text of the error box for a failure's message.
QString errorBoxText(const QString &failure);

// Shows the error box for the failure; Cancel ends the process at once with exit code 0.
void reportFailure(const std::exception &failure);

// Runs a handler; a failure it does not handle itself ends it at the error box.
template <class Handler> void guarded(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &failure) {
        reportFailure(failure);
    }
}

// The file dialogs as the window knows them: a title, a "description|pattern|..." filter list
// whose first entry is chosen, the folder they start in, and the name the user confirmed. The
// open and the save dialog differ only in the question the host asks.
enum class FileDialogKind { open, save };

template <FileDialogKind kind> struct TFileDialog {
    QString Title;
    QString Filter;
    QString InitialDir;
    QString FileName;
    bool Execute();
};

using TOpenDialog = TFileDialog<FileDialogKind::open>;
using TSaveDialog = TFileDialog<FileDialogKind::save>;
