#pragma once
// Whether bytes are well-formed UTF-8: every sequence complete, in its
// shortest form, and no surrogate or code point beyond U+10FFFF. The desktop
// and Qt read file names as UTF-8, so a name that is not cannot be written
// into a desktop entry or shown and typed back unchanged.
#include <string_view>

bool IsUtf8(std::string_view bytes);
