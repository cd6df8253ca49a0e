#pragma once

#include "components/journal_file_dialog.h"

namespace components {

/// The save-file dialog of "Сохранить": title "Save Dialog", filter
/// "Text file (*.txt)", initial folder "."; confirms before replacing a file.
class THISDialog : public JournalFileDialog
{
public:
    explicit THISDialog(QWidget *owner);
};

} // namespace components
