#pragma once
// The start-up loading bar as the loaders move it (the table loader, the template preloads).

#include <string_view>

// ResLoading.fSetLoadPro: moves the start-up loading bar to `progress`, or by it when isAdd.
class ILoadingBar {
public:
    virtual ~ILoadingBar() = default;
    virtual void fSetLoadPro(float progress, std::string_view tip, bool isAdd) = 0;
};
