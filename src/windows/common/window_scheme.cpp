#include "windows/window_scheme.h"

#include "components/form.h"

namespace windows {

WindowScheme::~WindowScheme() = default;

void WindowScheme::show()
{
    form()->showRequest();
}

} // namespace windows
