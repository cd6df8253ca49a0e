#pragma once

class QFileDialog;

namespace components {

/// Makes a file dialog of the program name files and pick their icons by
/// the name alone: Qt's own dialog otherwise opens a file to guess its type,
/// and a pipe, a device or a file such as /proc/kmsg that never ends keeps
/// the dialog (and the window) waiting. Custom folder icons, which the
/// system keeps in a file inside each folder, are not looked for either.
/// Every QFileDialog of the program goes through this before it is shown.
void nameFileTypesByExtension(QFileDialog &dialog);

} // namespace components
