#pragma once

namespace quayline {

// The operations on the base, over either link, numbered as the keyboard
// window numbers them.
enum class LinkOperation { Load = 0, Save = 1, Defaults = 2, Version = 3, Reset = 4 };

}  // namespace quayline
