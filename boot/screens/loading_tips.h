#pragma once
// The tips of the loading screen: a built-in list read once, one drawn at random per call.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/mono/singleton_cs.h"
#include "platform/base/random.h"

struct JsonTips {
    std::int32_t Id = 0;
    std::string desc;
};

// The wrapper that reads a top-level JSON array: {"data": [...]}.
template <class T>
struct Pack {
    std::vector<T> data;
};

class LoadingTips : public SingletonCS<LoadingTips> {
public:
    LoadingTips();

    // Empty when there are no tips; else the desc of a tip drawn uniformly. The draws come from the
    // tips' own generator: the loading screen may stay up over a battle, whose results must not
    // depend on how many tips it showed.
    std::string Tip();

    // The built-in list as JSON.
    std::string jsonStr;
    std::vector<JsonTips> tips;

    // {"data": text} read as a list of tips; empty (logged) when it is not one.
    static Pack<JsonTips> Parse(const std::string& text);

private:
    engine::RandomGenerator m_random{static_cast<int>(0x7195)};
};
