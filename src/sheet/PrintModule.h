// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/SheetPrinting.h"

#include <QString>

// The printing module's functions, the module loaded at the first call and kept to the end.
// Empty when it cannot be loaded; failure then says why.
struct PrintModule {
    PrintSheetFunction print = nullptr;
    PreviewSheetFunction preview = nullptr;
    QString failure;
};
const PrintModule &printModule();
