// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <algorithm>
#include <array>

namespace {

// Qt's own options, which QApplication takes out of the arguments; a dash more or less and an
// "=value" are all the same to Qt.
constexpr std::array qtFlags = {"reverse", "nograb",      "dograb",
                                "sync",    "widgetcount", "testability"};
// Each of these takes a value, either after "=" or as the next argument, which the parser must
// skip so that it is not mistaken for the data file.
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

// The length is a template parameter so that both option tables, which differ in size, can be
// searched. Names must match whole and in the same case.
template <std::size_t N> bool among(const std::array<const char *, N> &names, const QString &name)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const char *known) { return name == QLatin1String(known); });
}

// --examine, --json and --pdf: which action they ask for, or why they cannot go together.
QString batchError(bool examine, bool pdf, CommandLine &command)
{
    // The reasons hold accented letters as UTF-8 bytes, hence fromUtf8 below.
    const auto wrong = [](const char *why) {
        return QStringLiteral("pelmaron: %1 (segítség: pelmaron --help)")
            .arg(QString::fromUtf8(why));
    };
    // The first rule broken is the one reported, so --json with --pdf gets this message and not
    // one about the PDF.
    if (command.json && !examine)
        return wrong("a --json csak a --examine mellett adható meg");
    if (examine && pdf)
        return wrong("a --examine és a --pdf közül egyszerre csak egy adható meg");
    // Empty when --pdf was the last argument or was given as "--pdf=".
    if (pdf && command.output.isEmpty())
        return wrong("a --pdf után a PDF-fájl neve következik");
    // Relies on the caller having stored the file name in the command already.
    if ((examine || pdf) && command.file.isEmpty())
        return wrong("a --examine és a --pdf mellé egy adatfájl kell");
    // At most one of the two flags is set by now; with neither, the action stays run.
    if (examine)
        command.action = CommandLine::Action::examine;
    if (pdf)
        command.action = CommandLine::Action::pdf;
    // An empty string means that no rule was broken.
    return {};
}

} // namespace

// Reads the arguments once from left to right, and checks what depends on several of them only
// after the loop, so that --json may stand before --examine. Help, version and an unknown option
// return at once: whichever comes first wins, and nothing after it is looked at.
CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine command;
    QStringList files;
    bool examine = false, pdf = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // A lone "-" counts as a file name, and so does everything after "--", which lets a name
        // begin with a dash.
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
        if (argument == u"--examine" || argument == u"--json") {
            (argument == u"--json" ? command.json : examine) = true;
            continue;
        }
        if (argument == u"--pdf" || argument.startsWith(u"--pdf=")) {
            pdf = true;
            // Past the end, value() gives an empty string, which batchError reports, and the
            // raised index ends the loop. The next argument is taken even if it begins with a
            // dash. The 6 is the length of "--pdf=".
            command.output = argument == u"--pdf" ? arguments.value(++i) : argument.mid(6);
            continue;
        }
        // One or two dashes are dropped and the rest is cut at "=": "--style=fusion" and "-style"
        // both give "style".
        QString name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
        // Must be read before the next line cuts the "=" away.
        const bool hasValue = name.contains(u'=');
        name = name.section(u'=', 0, 0);
        if (among(qtFlags, name))
            continue;
        if (among(qtValueOptions, name)) {
            // The value is the next argument: in "-style fusion a.txt" this steps over "fusion",
            // and only "a.txt" is a file.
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
    // Files are counted before the batch rules are checked, so two files are reported as such
    // whatever the options.
    if (files.size() > 1) {
        command.action = CommandLine::Action::error;
        command.error = QStringLiteral("pelmaron: egyszerre csak egy fájl nyitható meg "
                                       "(bővebben: pelmaron --help)");
        return command;
    }
    // Has to come before batchError, which tests command.file.
    if (!files.isEmpty())
        command.file = files.front();
    if (const QString wrong = batchError(examine, pdf, command); !wrong.isEmpty()) {
        command.action = CommandLine::Action::error;
        command.error = wrong;
    }
    return command;
}

// The text ends in its own newline, unlike command.error, to which main adds one. It is written by
// hand, so a change to the options in parseCommandLine needs a change here too.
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
        "  --examine FÁJL\n"
        "              ablak nélkül megvizsgálja az adatfájlt: kiírja az ítéletet (a\n"
        "              vizsgálat címkéjének szövegét), aztán a teljes választ: a\n"
        "              legyőzetlen kutyákat és kutyánként, kiknél jobb mindenben (UTF-8)\n"
        "  --examine --json FÁJL\n"
        "              ugyanez egy JSON-objektumként: {\"verdict\": ..., \"found\": ...,\n"
        "              \"pairs\": [[jobb, rosszabb], ...], \"unbeaten\": [...]}\n"
        "  --pdf KIMENET.pdf FÁJL\n"
        "              ablak nélkül megírja az adatfájl pontlapját PDF-be\n"
        "              Ha a fájl nem olvasható, vagy egy pontszám nem egész szám, egy sor\n"
        "              megy a szabványos hibakimenetre, és a kilépési kód 1.\n"
        "\n"
        "A súgót (tajekoztato.dat) és a próbaadatokat (proba1.txt ... proba3.txt) a program\n"
        "először a munkamappában keresi, aztán a telepített példányukat a program mappája\n"
        "melletti ../share/pelmaron mappában (csomagból telepítve /usr/share/pelmaron).\n"
        "A „Próba adatok mentése” mindig a munkamappába ír.\n");
}

// PELMARON_VERSION has to be a string literal, as QStringLiteral accepts nothing else.
QString versionText()
{
    return QStringLiteral("Pelmaron %1\n").arg(QStringLiteral(PELMARON_VERSION));
}
