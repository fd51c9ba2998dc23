// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <initializer_list>
#include <sys/stat.h>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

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

#ifndef Q_OS_WIN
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
#endif

// What the error box adds under every failure's text.
inline const QString tail = QStringLiteral("\n\nPress Ok to ignore and risk data corruption.\n"
                                           "Press Cancel to kill the program.");

inline QStringList filesIn(const WorkingFolder &folder)
{
    return QDir(folder.path(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

inline struct stat statOf(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}
