// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a system command; empty when it went well, else why not.
inline QString runCommand(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return {};
    return program + QStringLiteral(" failed: ") +
           QString::fromLocal8Bit(process.readAll()).trimmed() + process.errorString();
}

// A file system mounted for a test (which needs root) at a folder, and gone with it.
class TestMount {
public:
    // A memory file system of a few megabytes.
    explicit TestMount(const QString &at) : at_(at)
    {
        QDir().mkpath(at);
        mount({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
               QStringLiteral("size=8m"), QStringLiteral("none"), at});
    }
    // A disk image of the size beside the folder, made by the mkfs command (program and
    // options; the image comes last).
    TestMount(const QString &at, qint64 size, QStringList mkfs) : at_(at)
    {
        QDir().mkpath(at);
        const QString image = at + QStringLiteral(".img");
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) {
            why_ = QStringLiteral("no room for a disk image");
            return;
        }
        file.close();
        const QString program = mkfs.takeFirst();
        why_ = runCommand(program, mkfs << image);
        if (why_.isEmpty())
            mount({QStringLiteral("-o"), QStringLiteral("loop"), image, at});
    }
    ~TestMount()
    {
        if (mounted_)
            runCommand(QStringLiteral("umount"), {at_});
    }
    TestMount(const TestMount &) = delete;
    TestMount &operator=(const TestMount &) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    std::string path() const { return at_.toStdString(); }

private:
    void mount(const QStringList &arguments)
    {
        why_ = runCommand(QStringLiteral("mount"), arguments);
        mounted_ = why_.isEmpty();
    }

    QString at_, why_;
    bool mounted_ = false;
};
