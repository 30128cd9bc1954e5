// Inside class TDIFF (the generated record).

// From text parts, as TDIF, with arg2 the third part as a number.
explicit TDIFF(std::span<const std::string> parts);
