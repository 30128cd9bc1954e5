#pragma once
// A plain record of an asset by path and id; nothing in the core fills or reads it yet.

#include <string>

template <class T>
struct ResReference {
    std::string resPath;
    std::string resGUID;
    T dynamicAsset{};
};
