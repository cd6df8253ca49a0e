#pragma once

namespace components {
class Form;
class JournalModel;
class THILabel;
class THIStringTable;
} // namespace components

namespace forecast {
struct LotteryWindowSpec;
}

namespace windows {

/// A lottery window as the windows of its journal's menu see it: its window
/// (owner of theirs, with its caption), its catalogue row, its journal and
/// what it shows. They need no more of it, and so know nothing of how it is built.
class JournalWindow
{
public:
    /// The window: what the journal's windows belong to and are named after.
    virtual components::Form *form() const = 0;
    virtual const forecast::LotteryWindowSpec &spec() const = 0;
    virtual components::JournalModel *journal() const = 0;
    virtual components::THIStringTable *table() const = 0;

    /// Positions 1..N, and the result label that shows each one's numbers.
    virtual int positions() const = 0;
    virtual components::THILabel *result(int position) const = 0;

    /// "Сохранить": runs the save dialog; true when the journal was saved.
    virtual bool saveJournalWithDialog() = 0;

protected:
    ~JournalWindow() = default;
};

} // namespace windows
