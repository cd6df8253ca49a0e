#include "components/system_file_dialogs.h"

namespace components {

// Linux desktops differ in their dialogs (GTK, KDE, none at all); Qt's own
// dialog looks and behaves the same on all of them.
bool useSystemFileDialogs()
{
    return false;
}

} // namespace components
