// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTranslator>
#include <mutex>

// Qt's own texts in Hungarian (qtbase_hu.qm: its dialogs, buttons and the names of keys), read
// when Qt first asks for one of them, for most belong to menus and dialogs that a run may never
// open. Until then the catalog is empty, so installing it tells no window of a new language.
class QtTranslations final : public QTranslator {
public:
    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override;

private:
    // Loaded once, from whichever thread asks first; never installed itself, so that its
    // loading sends no language change either.
    mutable std::once_flag loading_;
    mutable QTranslator catalog_;
};
