#pragma once

#include <functional>

class QMenu;
class QPrinter;
class QString;
class QWidget;

namespace journal {
class DrawJournal;
}

namespace windows {

class JournalWindow;

/// "Экспорт в CSV…", "Экспорт в Excel (XLSX)…", "Печать…" and "Сохранить
/// в PDF…" of a lottery window's journal, added to the end of its context
/// menu. Each asks for a file name, then writes the whole journal there off
/// the window's thread, with its progress and "Отмена" when it takes long.
void addExportItems(JournalWindow &window, QMenu &menu);

/// "Экспорт в CSV…": asks for a file name, then writes the spreadsheet file.
void exportJournalCsv(JournalWindow &window);

/// "Экспорт в Excel (XLSX)…": the same as a workbook of one sheet named
/// after the window.
void exportJournalXlsx(JournalWindow &window);

/// "Печать…": a print preview of the journal, from which it is printed.
/// Without any printer installed, the preview's print button saves a PDF file.
void printJournal(JournalWindow &window);

/// The print preview of the journal on `printer`; printing from it goes to
/// that printer.
void previewJournal(JournalWindow &window, QPrinter &printer);

/// The print preview of any table laid out as the journal's printout, over
/// `owner`. Without any printer installed, its print button runs
/// `saveAsPdf` instead (true once a file is written, which closes it).
void previewPrintout(QWidget *owner, const journal::DrawJournal &journal, const QString &caption,
    QPrinter &printer, const std::function<bool()> &saveAsPdf);

/// "Сохранить в PDF…": asks for a file name, then writes the pages there;
/// true once they are written.
bool saveJournalPdfAs(JournalWindow &window);

} // namespace windows
