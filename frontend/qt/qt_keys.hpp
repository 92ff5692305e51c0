// What a key pressed in a window means to the forms: the virtual-key names of the shared table.
#pragma once

#include <Qt>
#include <optional>

#include "host/runtime/key_press.hpp"

namespace qt {

// The key press a Qt key stands for; nullopt for keys the forms have no name for (modifiers
// alone, media keys, characters beyond a US keyboard).
std::optional<host::KeyPress> keyPressFor(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace qt
