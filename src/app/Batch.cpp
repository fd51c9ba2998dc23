// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Batch.h"

#include "analysis/AnswerText.h"
#include "analysis/Examination.h"
#include "analysis/FullAnswer.h"
#include "app/CommandLine.h"
#include "datafile/DataFile.h"
#include "runtime/Codepage.h"
#include "runtime/FileAccess.h"
#include "runtime/SafeSave.h"
#include "runtime/SystemCalls.h"
#include "sheet/ScoreSheet.h"

#include <QDateTime>
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

namespace {

// One line on standard error; the failures' own texts are code page 1250 bytes.
int fail(const QString &what)
{
    std::fputs(QStringLiteral("pelmaron: %1\n").arg(onOneLine(what)).toUtf8().constData(), stderr);
    return 1;
}

// The file's table, or nothing after saying why not.
std::optional<CellTable> readTable(const QString &fileName)
{
    try {
        return datafile::parseDataFile(readWholeFile(fileName));
    } catch (const std::exception &failure) {
        fail(QStringLiteral("%1: %2").arg(fileName, fromCp1250(failure.what())));
        return std::nullopt;
    }
}

bool write(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) ==
                         std::size_t(bytes.size());
    return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

// The file's table when every score in it converts, with its answer; nothing after saying why not.
std::optional<CellTable> answerableTable(const QString &fileName, analysis::FullAnswer &answer)
{
    std::optional<CellTable> table = readTable(fileName);
    if (!table)
        return std::nullopt;
    answer = analysis::fullAnswer(*table);
    if (answer.status != analysis::FullAnswer::Status::badScore)
        return table;
    fail(analysis::badScoreMessage(*table, answer.badColumn, answer.badRow));
    return std::nullopt;
}

} // namespace

int examineFile(const CommandLine &command)
{
    analysis::FullAnswer answer;
    const std::optional<CellTable> table = answerableTable(command.file, answer);
    if (!table)
        return 1;
    // Every score converts, so the examination cannot fail on one either.
    const QString verdict = analysis::verdictText(analysis::examine(*table).found);
    const QString text =
        command.json ? analysis::answerJson(verdict, *table, answer) + u'\n'
                     : verdict + u'\n' + analysis::answerLines(*table, answer).join(u'\n') + u'\n';
    if (!write(text))
        return fail(QStringLiteral("a válasz nem írható a szabványos kimenetre: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return 0;
}

int writeScoreSheet(int &argc, char **argv, const CommandLine &command)
{
    // The sheet needs fonts, not a screen; and a script wants its one line on standard error,
    // not Qt's remarks on the desktop session.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", sys::screenlessPlatform());
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fputs(text.toUtf8().append('\n').constData(), stderr);
    });
    const QGuiApplication fonts(argc, argv);
    analysis::FullAnswer answer;
    const std::optional<CellTable> table = answerableTable(command.file, answer);
    if (!table)
        return 1;
    const QByteArray pdf =
        scoreSheetPdf(ScoreSheet{*table, command.file, QDateTime::currentDateTime()});
    try {
        writeWholeFile(command.output, std::string_view(pdf.constData(), std::size_t(pdf.size())));
    } catch (const std::exception &failure) {
        return fail(QStringLiteral("%1: %2").arg(command.output, fromCp1250(failure.what())));
    }
    return 0;
}
