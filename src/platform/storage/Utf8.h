#pragma once
// UTF-8 checks for text that comes from outside (catalogue texts, downloads, feeds).
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF). Otherwise `badAt` gets the offset of the first byte that breaks it.
bool IsUtf8(std::string_view text, size_t* badAt = nullptr);

// The longest start of `text` of at most `maxBytes` bytes that does not split a character.
std::string_view CutUtf8(std::string_view text, size_t maxBytes);

}  // namespace eng
