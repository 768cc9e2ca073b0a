#pragma once
// The texts both programs show from their content folder (the copyright text,
// the presentation's titles) are RTF of a few KB. Even a long text with its
// pictures written into it stays well under this; a larger file is no such
// text and is refused unread, so that it never fills the memory.
#include <cstdint>

inline constexpr std::uint64_t MaxContentTextBytes = std::uint64_t{8} << 20;
