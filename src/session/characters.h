// The characters of the three player slots.
#pragma once

#include "state/context.h"

#include <string_view>

namespace zelkora {

// The speech key names in their fixed order, 1..18.
std::string_view speechKeyName(int key);
// 1..18 for a speech key name (blanks at its ends removed), 0 for none.
int speechKeyIndex(std::string_view text);
void initCharacters(Context& ctx);

} // namespace zelkora
