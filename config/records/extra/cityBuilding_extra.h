// Inside class cityBuilding (the generated record). Not part of the file: Reader and Writer skip it.

// ResId ("101|102") as numbers, parsed on the first read and the same list from then on; pieces
// that are not decimal int32 are skipped. Null while ResId is empty and no list was made before.
std::shared_ptr<std::vector<std::int32_t>> ResIdArray();

// Replaces ResId and its parsed list. The list handed out before is emptied (its holders see no
// ids rather than stale ones); an empty text leaves that emptied list in place.
void SetResId(std::string_view resId);

cityBuildingResIds _resIdArray;

private:
void InitResIdArray();

public:
