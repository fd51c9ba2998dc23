// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/AnswerText.h"

#include "runtime/Codepage.h"
#include "runtime/Text.h"
#include "table/Heading.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace analysis {
namespace {

QStringList names(const CellTable &table, const std::vector<int> &columns)
{
    QStringList names;
    for (int column : columns)
        names << dogName(table, column);
    return names;
}

// A JSON string with its quotes: QJsonDocument escapes it, the object's keys keep their order.
QString jsonString(const QString &text)
{
    // QJsonDocument takes an array or an object at the top, not a bare string, so the text goes in
    // as the only element of an array and the brackets are cut off: Bodri becomes the 9 bytes
    // ["Bodri"], of which the middle 7 stay.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

QString verdictText(bool found)
{
    return found ? QStringLiteral("Van olyan kutya, amelyik mindenben jobb valamelyik másiknál.")
                 : QStringLiteral("Nincs egyetlen olyan kutya se, amelyik mindenben jobb "
                                  "valamelyik másiknál.");
}

QString outdatedText()
{
    return QStringLiteral("A táblázat a vizsgálat óta megváltozott.");
}

QString noDogsText()
{
    return QStringLiteral("Nincsenek vizsgálandó kutyák.");
}

QString noCriteriaText()
{
    return QStringLiteral("Nincsenek vizsgálandó szempontok.");
}

QString dogName(const CellTable &table, int column)
{
    const std::string &name = table.at(column, 0);
    return name.empty() ? QStringLiteral("%1. kutya").arg(column) : onOneLine(fromCp1250(name));
}

// The dog is given by number as well as by name, so dogs with empty or equal names can be told
// apart. All four values go in through one arg call, so a %1 typed into a cell is shown as it is
// and not filled by a later value.
QString badScoreMessage(const CellTable &table, int column, int row)
{
    // Named by a list rather than a sentence, whose article would follow the number's sound.
    return QStringLiteral("Nem egész pontszám: %1. kutya (%2), %3 szempont: %4.")
        .arg(QString::number(column), fromCp1250(quotedText(table.at(column, 0))),
             fromCp1250(quotedText(criterionName(table.at(0, row)))),
             fromCp1250(quotedText(table.at(column, row))));
}

// The table must be the one the answer was worked out from: the answer holds only column and row
// numbers, and the names are looked up here.
QStringList answerLines(const CellTable &table, const FullAnswer &answer)
{
    switch (answer.status) {
    case FullAnswer::Status::noDogs:
        return {noDogsText()};
    case FullAnswer::Status::noCriteria:
        return {noCriteriaText()};
    case FullAnswer::Status::badScore:
        return {badScoreMessage(table, answer.badColumn, answer.badRow)};
    case FullAnswer::Status::answered:
        break;
    }
    QStringList lines{QStringLiteral("Legyőzetlen kutyák: %1")
                          .arg(names(table, answer.unbeaten).join(QStringLiteral(", ")))};
    // One cursor runs through the pairs while the columns count up, which relies on dominance
    // storing them by rising winner. With pairs (1, 3) and (3, 2), column 1 takes the first,
    // column 2 none and column 3 the second. A pair out of order would stop the cursor and leave
    // the later dogs shown as beating no one.
    auto pair = answer.pairs.begin();
    for (int column = 1; column < table.colCount(); ++column) {
        std::vector<int> beaten;
        for (; pair != answer.pairs.end() && pair->winner == column; ++pair)
            beaten.push_back(pair->loser);
        lines << (beaten.empty() ? QStringLiteral("%1 egyik kutyánál sem jobb mindenben")
                                       .arg(dogName(table, column))
                                 : QStringLiteral("%1 jobb, mint: %2")
                                       .arg(dogName(table, column),
                                            names(table, beaten).join(QStringLiteral(", "))));
    }
    return lines;
}

QString answerJson(const QString &verdict, const CellTable &table, const FullAnswer &answer)
{
    // Bypasses dogName, so an empty name gets no number; a line break in a name is escaped by
    // jsonString, which keeps the output on one line.
    const auto name = [&](int column) { return jsonString(fromCp1250(table.at(column, 0))); };
    QStringList pairs, unbeaten;
    for (const DogPair &pair : answer.pairs)
        pairs << QStringLiteral("[%1, %2]").arg(name(pair.winner), name(pair.loser));
    for (int column : answer.unbeaten)
        unbeaten << name(column);
    // The found value follows the pairs, not the verdict text. An answer that fullAnswer ended
    // early has both lists empty, so it reads as false and only the verdict can tell why.
    return QStringLiteral(R"({"verdict": %1, "found": %2, "pairs": [%3], "unbeaten": [%4]})")
        .arg(jsonString(verdict),
             answer.pairs.empty() ? QStringLiteral("false") : QStringLiteral("true"),
             pairs.join(QStringLiteral(", ")), unbeaten.join(QStringLiteral(", ")));
}

} // namespace analysis
