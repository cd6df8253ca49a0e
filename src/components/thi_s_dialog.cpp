#include "components/thi_s_dialog.h"

namespace components {

THISDialog::THISDialog(QWidget *owner)
    : JournalFileDialog(owner, Kind::Save)
{ }

} // namespace components
