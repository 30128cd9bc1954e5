// Inside class buff (the generated record). Not part of the file: Reader and Writer skip it.

// Attr7 as a whole number, parsed on first use: -1 when Attr7 is empty, 0 when it is not a
// whole number.
std::int32_t Attr7_Int() const;

private:
mutable std::optional<std::int32_t> m_Attr7_Int;

public:
