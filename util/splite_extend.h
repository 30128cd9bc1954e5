#pragma once
// Cutting config cells and other texts into parts, one operation per separator, and joining
// nested integer arrays back into text. Empty parts are dropped and nothing is trimmed: spaces
// stay in the parts. The parts are views into the given text, which must outlive them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class SpliteExtend {
public:
    using Parts = std::vector<std::string_view>;

    // The text to split. A temporary std::string would be gone before its parts are read, so
    // passing one does not compile; a null C string reads as empty text.
    class Text {
    public:
        Text(std::string_view text) : text(text) {}
        Text(const std::string& text) : text(text) {}
        Text(const char* text) : text(text != nullptr ? std::string_view(text) : std::string_view()) {}
        Text(std::string&&) = delete;
        Text(const std::string&&) = delete;
        std::string_view View() const { return text; }

    private:
        std::string_view text;
    };

    static constexpr char VerticalLine = '|';
    static constexpr char At = '@';
    static constexpr char And = '&';
    static constexpr char Dollar = '$';
    static constexpr char Hash = '#';
    static constexpr char Semicolon = ':';  // the colon, despite the name
    static constexpr char Comma = ',';
    static constexpr char And_ = ';';  // the semicolon
    static constexpr char Line_ = '-';

    // The shared split cache is left out: parts are views into the caller's text, so there is
    // nothing to share and nothing to go stale. The switch stays for callers that set it.
    static inline bool Use_Split_Cache = false;

    static Parts SpliteVerticalLine(Text _text);
    static Parts SpliteAt(Text _text);
    static Parts SpliteAnd(Text _text);
    static Parts SpliteDollar(Text _text);
    static Parts SpliteHash(Text _text);
    static Parts SpliteSemicolon(Text _text);
    static Parts SpliteComma(Text _text);
    static Parts CityBuildAnd(Text _text);
    static Parts CityBuildLine(Text _text);

    // Calls visit(part) for each non-empty part, in order, without allocating.
    template <typename F>
    static void VisitParts(std::string_view _text, char _symbol, F&& visit) {
        std::size_t start = 0;
        while (start < _text.size()) {
            std::size_t end = _text.find(_symbol, start);
            if (end == std::string_view::npos) end = _text.size();
            if (end > start) visit(_text.substr(start, end - start));
            start = end + 1;
        }
    }

    // Empties the split caches (there are none, see Use_Split_Cache).
    static void Clear();

    // 1,2,3 with sp1 ',' gives "1,2,3"; an empty array gives empty text.
    static std::string ToString(std::span<const int32_t> arr, char sp1);
    // Inner arrays joined with sp2, the results with sp1: ((1,2),(3)) with '|' ',' gives "1,2|3".
    static std::string ToString(std::span<const std::vector<int32_t>> arr, char sp1, char sp2);
    static std::string ToString(std::span<const std::vector<std::vector<int32_t>>> arr, char sp1, char sp2,
                                char sp3);

private:
    static Parts OnSplite(std::string_view _text, char _symbol);
};
