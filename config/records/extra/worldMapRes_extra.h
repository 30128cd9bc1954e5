// Inside class worldMapRes (the generated record). Not part of the file: Reader and Writer skip it.

// The element's scale per camera zoom level, from angleOfView ("0_1.5;2_0.8": level 0 at 1.5,
// level 2 at 0.8; a later item of a level replaces an earlier one). Parsed on the first call and
// the same map from then on: later changes of angleOfView are not seen. Items that are not
// <int>_<float> are skipped, and the cell is reported once.
const std::unordered_map<std::int32_t, float>& AngleOfView() const;

private:
mutable std::optional<std::unordered_map<std::int32_t, float>> _angleOfView;

public:
