#pragma once

#include "components/journal_file_dialog.h"

namespace components {

/// The open-file dialog of "Открыть": title "Open Dialog", filter
/// "Text file (*.txt)", initial folder ".".
class THIODialog : public JournalFileDialog
{
public:
    explicit THIODialog(QWidget *owner);
};

} // namespace components
