// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <algorithm>
#include <array>

namespace {

// Qt's own options, which QApplication takes out of the arguments; a dash more or less and an
// "=value" are all the same to Qt.
constexpr std::array qtFlags = {"reverse", "nograb",      "dograb",
                                "sync",    "widgetcount", "testability"};
constexpr std::array qtValueOptions = {"platform",
                                       "platformpluginpath",
                                       "platformtheme",
                                       "plugin",
                                       "qwindowgeometry",
                                       "qwindowicon",
                                       "qwindowtitle",
                                       "session",
                                       "style",
                                       "stylesheet",
                                       "display",
                                       "geometry",
                                       "title",
                                       "name",
                                       "fn",
                                       "font",
                                       "bg",
                                       "background",
                                       "fg",
                                       "foreground",
                                       "btn",
                                       "button",
                                       "im",
                                       "qmljsdebugger"};

template <std::size_t N> bool among(const std::array<const char *, N> &names, const QString &name)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const char *known) { return name == QLatin1String(known); });
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine command;
    QStringList files;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (optionsEnded || !argument.startsWith(u'-') || argument == u"-") {
            files << argument;
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        if (argument == u"--help" || argument == u"-h") {
            command.action = CommandLine::Action::help;
            return command;
        }
        if (argument == u"--version") {
            command.action = CommandLine::Action::version;
            return command;
        }
        QString name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
        const bool hasValue = name.contains(u'=');
        name = name.section(u'=', 0, 0);
        if (among(qtFlags, name))
            continue;
        if (among(qtValueOptions, name)) {
            if (!hasValue)
                ++i;
            continue;
        }
        command.action = CommandLine::Action::error;
        command.error = QStringLiteral("pelmaron: ismeretlen kapcsoló: %1 (bővebben: pelmaron "
                                       "--help)")
                            .arg(argument);
        return command;
    }
    if (files.size() > 1) {
        command.action = CommandLine::Action::error;
        command.error = QStringLiteral("pelmaron: egyszerre csak egy fájl nyitható meg "
                                       "(bővebben: pelmaron --help)");
        return command;
    }
    if (!files.isEmpty())
        command.file = files.front();
    return command;
}

QString usageText()
{
    return QStringLiteral(
        "Használat: pelmaron [KAPCSOLÓ] [FÁJL]\n"
        "Kutyaverseny pontszámai táblázatban: van-e olyan kutya, amelyik mindenben jobb\n"
        "valamelyik másiknál?\n"
        "\n"
        "  FÁJL        megnyitja az adatfájlt, mint a Fájl > Megnyitás\n"
        "  -h, --help  kiírja ezt a súgót, és kilép\n"
        "  --version   kiírja a program nevét és változatát, és kilép\n"
        "\n"
        "A súgót (tajekoztato.dat) és a próbaadatokat (proba1.txt ... proba3.txt) a program\n"
        "először a munkamappában keresi, aztán a telepített példányukat a program mappája\n"
        "melletti ../share/pelmaron mappában (csomagból telepítve /usr/share/pelmaron).\n"
        "A „Próba adatok mentése” mindig a munkamappába ír.\n");
}

QString versionText()
{
    return QStringLiteral("Pelmaron %1\n").arg(QStringLiteral(PELMARON_VERSION));
}
