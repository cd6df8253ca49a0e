#pragma once

namespace components {

/// Whether the journal's open and save dialogs are the system's own (where the
/// platform offers them) rather than Qt's widget dialog.
bool useSystemFileDialogs();

} // namespace components
