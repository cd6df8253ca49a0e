#include "components/system_file_dialogs.h"

namespace components {

// A Windows user knows Explorer's dialogs, with his own places and folders.
bool useSystemFileDialogs()
{
    return true;
}

} // namespace components
