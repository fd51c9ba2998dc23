// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

// What the printing module needs of a score sheet. The module links Qt alone and draws
// nothing itself: the program hands it the sheet's page setting and its drawing.
struct SheetPrinting {
    QString title; // the document's name in the printer's queue
    std::function<void(QPagedPaintDevice &)> setPage;
    std::function<void(QPagedPaintDevice &)> draw;
};

// The module's two functions, found by these names (extern "C").
enum class PrintOutcome { cancelled, printed, failed };
using PrintSheetFunction = PrintOutcome (*)(QWidget *parent, const SheetPrinting &sheet);
using PreviewSheetFunction = void (*)(QWidget *parent, const SheetPrinting &sheet);
inline constexpr char printSheetSymbol[] = "pelmaronPrintSheet";
inline constexpr char previewSheetSymbol[] = "pelmaronPreviewSheet";
