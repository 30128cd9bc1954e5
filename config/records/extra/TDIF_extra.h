// Inside class TDIF (the generated record).

// From text parts: Length counts them, arg0 is the first as an integer, arg1 the second as a
// number; a part that does not parse gives 0, further parts are ignored.
explicit TDIF(std::span<const std::string> parts);
