#pragma once
// UTF-8 text read as code points, the way the engine's text and its readers take it: a byte that
// starts no well-formed sequence (truncated, a stray continuation byte, an overlong form, an
// encoded surrogate, a value above U+10FFFF) is one U+FFFD of its own, and reading goes on at the
// next byte.

#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
