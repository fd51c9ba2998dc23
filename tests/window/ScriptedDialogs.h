// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestFiles.h"
#include "desktop/Dialogs.h"

#include <QStringList>
#include <deque>
#include <memory>
#include <optional>

// Answers the program's dialogs from a script and keeps what they showed.
class ScriptedDialogs final : public DialogHost {
public:
    QStringList messages;
    QStringList errors;
    QStringList dialogTitles;
    QStringList dialogFilters;
    QStringList dialogFolders;
    bool answerOk = true;
    // One answer per file dialog, in order; nullopt cancels. An empty script cancels too.
    std::deque<std::optional<QString>> fileNames;

    void message(const QString &text) override { messages << text; }
    bool errorBox(const QString &, const QString &text) override
    {
        errors << text;
        return answerOk;
    }
    std::optional<QString> openFileName(const QString &title, const QString &filter,
                                        const QString &folder) override
    {
        return next(title, filter, folder);
    }
    std::optional<QString> saveFileName(const QString &title, const QString &filter,
                                        const QString &folder) override
    {
        return next(title, filter, folder);
    }

private:
    std::optional<QString> next(const QString &title, const QString &filter, const QString &folder)
    {
        dialogTitles << title;
        dialogFilters << filter;
        dialogFolders << folder;
        std::optional<QString> answer;
        if (!fileNames.empty()) {
            answer.swap(fileNames.front());
            fileNames.pop_front();
        }
        return answer;
    }
};

// Installs a scripted host for the lifetime of a test and puts the old one back.
class ScriptedDialogScope {
public:
    ScriptedDialogScope()
    {
        auto host = std::make_unique<ScriptedDialogs>();
        dialogs_ = host.get();
        previous_ = installDialogHost(std::move(host));
    }
    ~ScriptedDialogScope() { installDialogHost(std::move(previous_)); }
    ScriptedDialogScope(const ScriptedDialogScope &) = delete;
    ScriptedDialogScope &operator=(const ScriptedDialogScope &) = delete;

    ScriptedDialogs &operator*() const { return *dialogs_; }
    ScriptedDialogs *operator->() const { return dialogs_; }

private:
    ScriptedDialogs *dialogs_;
    std::unique_ptr<DialogHost> previous_;
};
