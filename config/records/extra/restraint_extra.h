// Inside class restraint (the generated record). Not part of the file: Reader and Writer skip it.

// An aspect (1 unit kind, 2 career) and its kind or career number, parsed from a text "a|v".
struct kv {
    std::uint8_t Key = 0;
    std::uint8_t Value = 0;

    static const kv Empty;

    constexpr kv() = default;
    constexpr kv(std::uint8_t key, std::uint8_t value) : Key(key), Value(value) {}

    friend constexpr bool operator==(kv x, kv y) { return x.Key == y.Key && x.Value == y.Value; }

    // kv as an equality comparer of kv values.
    static constexpr bool Equals(kv x, kv y) { return x == y; }
    static constexpr std::int32_t GetHashCode(kv obj) { return obj.Key * 213 + obj.Value; }
    struct Hash {
        std::size_t operator()(kv obj) const { return static_cast<std::size_t>(GetHashCode(obj)); }
    };
};

// restraintAtt / restraintDef parsed on first success and cached beside the text, which stays (the
// bonus matches rows by text and the Writer keeps it). Nothing when the text is not "a|v" with a
// and v in 0..255; that is reported once and nothing is cached.
std::optional<kv> restraintAttKV() const;
std::optional<kv> restraintDefKV() const;

private:
mutable std::optional<kv> m_restraintAttKV;
mutable std::optional<kv> m_restraintDef;
mutable bool m_attReported = false;
mutable bool m_defReported = false;

public:
