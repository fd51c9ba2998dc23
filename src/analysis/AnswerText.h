// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/FullAnswer.h"

#include <QString>
#include <QStringList>

// The whole answer in words, the same on screen, on paper and on the command line.
namespace analysis {

// The verdict label's text after an examination.
QString verdictText(bool found);
// What the verdict and the whole answer say of themselves once the table has changed since.
QString outdatedText();

// Why there is nothing to examine: the message box says it, and so does the whole answer.
QString noDogsText();
QString noCriteriaText();

// A dog as the answer names it: its name, or "3. kutya" for a column without one.
QString dogName(const CellTable &table, int column);

// Hungarian lines: the dogs no one beats, then for each dog the dogs it beats; or why there is
// no answer.
QStringList answerLines(const CellTable &table, const FullAnswer &answer);

// The cell whose score is no integer, named as the user sees it: dog and criterion.
QString badScoreMessage(const CellTable &table, int column, int row);

// {"verdict": …, "found": …, "pairs": [[better, beaten], …], "unbeaten": […]} on one line,
// names as they are (an empty name stays empty).
QString answerJson(const QString &verdict, const CellTable &table, const FullAnswer &answer);

} // namespace analysis
