#pragma once
// FormatComposite with the arguments written out: FormatWith("hero {0} has no skin {1}", id, skin).

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "util/log_value.h"

template <class... T>
std::string FormatWith(std::string_view format, const T&... args) {
    const std::array<LogValue, sizeof...(T)> a{LogValue(args)...};
    return FormatComposite(format, std::span<const LogValue>(a));
}
