#include "components/thi_o_dialog.h"

namespace components {

THIODialog::THIODialog(QWidget *owner)
    : JournalFileDialog(owner, Kind::Open)
{ }

} // namespace components
