#pragma once

class QMenu;
class QPrinter;

namespace windows {

class LotteryWindow;

/// "Экспорт в CSV…", "Печать…" and "Сохранить в PDF…" of a lottery window's
/// journal, added to the end of its context menu.
void addExportItems(LotteryWindow &window, QMenu &menu);

/// "Экспорт в CSV…": asks for a file name, then writes the spreadsheet file.
void exportJournalCsv(LotteryWindow &window);

/// "Печать…": a print preview of the journal, from which it is printed.
/// Without any printer installed it says so and offers a PDF file instead.
void printJournal(LotteryWindow &window);

/// The print preview of the journal on `printer`; printing from it goes to
/// that printer.
void previewJournal(LotteryWindow &window, QPrinter &printer);

/// "Сохранить в PDF…": asks for a file name, then writes the pages there.
void saveJournalPdfAs(LotteryWindow &window);

} // namespace windows
