#pragma once

class QMenu;
class QPrinter;

namespace windows {

class LotteryWindow;

/// "Экспорт в CSV…", "Экспорт в Excel (XLSX)…", "Печать…" and "Сохранить
/// в PDF…" of a lottery window's journal, added to the end of its context
/// menu. Each asks for a file name, then writes the whole journal there off
/// the window's thread, with its progress and "Отмена" when it takes long.
void addExportItems(LotteryWindow &window, QMenu &menu);

/// "Экспорт в CSV…": asks for a file name, then writes the spreadsheet file.
void exportJournalCsv(LotteryWindow &window);

/// "Экспорт в Excel (XLSX)…": the same as a workbook of one sheet named
/// after the window.
void exportJournalXlsx(LotteryWindow &window);

/// "Печать…": a print preview of the journal, from which it is printed.
/// Without any printer installed, the preview's print button saves a PDF file.
void printJournal(LotteryWindow &window);

/// The print preview of the journal on `printer`; printing from it goes to
/// that printer.
void previewJournal(LotteryWindow &window, QPrinter &printer);

/// "Сохранить в PDF…": asks for a file name, then writes the pages there;
/// true once they are written.
bool saveJournalPdfAs(LotteryWindow &window);

} // namespace windows
