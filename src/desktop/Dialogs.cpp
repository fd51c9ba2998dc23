// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Dialogs.h"

#include "runtime/Codepage.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QStringList>
#include <cstdlib>
#include <utility>

namespace {

std::unique_ptr<DialogHost> &currentHost()
{
    static std::unique_ptr<DialogHost> host = makeQtDialogHost();
    return host;
}

QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

// Qt gives every new window a palette of its own (a copy detached from the program's light
// palette, set for the whole application), and the style caches what it draws under the
// palette's key: each message box left the pictures of its button and frame in Qt's pixmap cache,
// 10-20 KB a box until the cache's 10 MiB were full. They are of no use once the box is gone.
void forgetDrawnBox()
{
    QPixmapCache::clear();
}

class QtDialogHost final : public DialogHost {
public:
    void message(const QString &text) override
    {
        {
            QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
                            QString(text).replace(u'\r', u'\n'), QMessageBox::Ok, dialogParent());
            box.exec();
        }
        forgetDrawnBox();
    }

    bool errorBox(const QString &title, const QString &text) override
    {
        QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::NoButton, dialogParent());
        // The box keeps its own English buttons whatever language Qt speaks.
        QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        // Only the Cancel button ends the program; Escape and the close control keep it.
        box.setEscapeButton(ok);
        box.exec();
        forgetDrawnBox();
        return box.clickedButton() == ok;
    }

    std::optional<QString> openFileName(const QString &title, const QString &filter,
                                        const QString &folder) override
    {
        QFileDialog dialog(dialogParent(), title, folder, qtFileFilter(filter));
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
        return run(dialog);
    }

    std::optional<QString> saveFileName(const QString &title, const QString &filter,
                                        const QString &folder) override
    {
        QFileDialog dialog(dialogParent(), title, folder, qtFileFilter(filter));
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        return run(dialog);
    }

private:
    static std::optional<QString> run(QFileDialog &dialog)
    {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }
};

} // namespace

DialogHost &dialogHost()
{
    return *currentHost();
}

std::unique_ptr<DialogHost> installDialogHost(std::unique_ptr<DialogHost> host)
{
    return std::exchange(currentHost(), std::move(host));
}

std::unique_ptr<DialogHost> makeQtDialogHost()
{
    return std::make_unique<QtDialogHost>();
}

void ShowMessage(const QString &text)
{
    dialogHost().message(text);
}

QString errorBoxText(const QString &failure)
{
    QString text = failure;
    if (!text.endsWith(u'.'))
        text += u'.';
    return text + QStringLiteral("\n\nPress Ok to ignore and risk data corruption.\n"
                                 "Press Cancel to kill the program.");
}

void reportFailure(const std::exception &failure)
{
    const QString text = errorBoxText(fromCp1250(failure.what()));
    if (!dialogHost().errorBox(QApplication::applicationName(), text))
        std::_Exit(0);
}

// "desc|*.txt|All|*" becomes "desc (*.txt);;All (*)" for QFileDialog, which filters by the
// last parenthesised patterns of an entry. The dialogs hide that last part
// (HideNameFilterDetails), so each shows its description exactly as given, once: "szöveg (txt)"
// and "Szöveg (*.txt)" alike.
QString qtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i] + QStringLiteral(" (") + parts[i + 1] + u')';
    return entries.join(u";;");
}

template <FileDialogKind kind> bool TFileDialog<kind>::Execute()
{
    DialogHost &host = dialogHost();
    const auto name = kind == FileDialogKind::save ? host.saveFileName(Title, Filter, InitialDir)
                                                   : host.openFileName(Title, Filter, InitialDir);
    if (!name)
        return false;
    FileName = *name;
    return true;
}

template struct TFileDialog<FileDialogKind::open>;
template struct TFileDialog<FileDialogKind::save>;
