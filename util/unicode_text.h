#pragma once
// UTF-8 texts measured and cut as the scripts and the original runtime count them: in UTF-16 code
// units (a character beyond U+FFFF counts two). Bytes that are not UTF-8 count as one U+FFFD each
// maximal ill-formed run, the way a UTF-8 reader replaces them.

#include <cstddef>
#include <string>
#include <string_view>

class UnicodeText {
public:
    UnicodeText() = delete;

    // Length in UTF-16 code units.
    static std::size_t Utf16Length(std::string_view text);
    // The longest start of `text` of at most `units` UTF-16 code units that ends on a character
    // boundary (a character that would be cut is left out whole).
    static std::string_view Utf16Prefix(std::string_view text, std::size_t units);
    // `bytes` read as UTF-8: each maximal ill-formed run becomes U+FFFD.
    static std::string ToValidUtf8(std::string_view bytes);
    // The byte offset of the first ill-formed sequence (overlong forms, encoded surrogates and
    // values above U+10FFFF included), or npos when `bytes` are all well-formed UTF-8.
    static std::size_t InvalidUtf8At(std::string_view bytes);
};
