// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtTranslations.h"

#include <QLibraryInfo>
#include <QLocale>

QString QtTranslations::translate(const char *context, const char *sourceText,
                                  const char *disambiguation, int n) const
{
    std::call_once(loading_, [this] {
        // A missing catalog leaves Qt's texts in English, as it did when read at start.
        (void)catalog_.load(QLocale(QLocale::Hungarian), QStringLiteral("qtbase"),
                            QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    });
    return catalog_.translate(context, sourceText, disambiguation, n);
}

bool QtTranslations::isEmpty() const
{
    return catalog_.isEmpty();
}
