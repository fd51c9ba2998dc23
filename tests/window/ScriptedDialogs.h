#pragma once

#include "runtime/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sys/resource.h>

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

// Runs a test in a fresh working folder and returns to the old one afterwards.
class WorkingFolder {
public:
    WorkingFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~WorkingFolder() { QDir::setCurrent(previous_); }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    QString path(const QString &name) const { return dir_.filePath(name); }

    // Copies shipped files (proba1.txt, tajekoztato.dat, ...) into the folder.
    void addShipped(std::initializer_list<const char *> names) const
    {
        for (const char *name : names)
            QFile::copy(QStringLiteral(DATA_DIR "/") + QLatin1String(name),
                        path(QLatin1String(name)));
    }

private:
    QTemporaryDir dir_;
    QString previous_;
};

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Lets files grow to at most bytes while it lives, as a disk about to fill does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved_{};
};
