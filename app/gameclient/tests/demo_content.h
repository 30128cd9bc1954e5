#pragma once
// The checkout's demo content, as the client's tests read it.

#include <string>

#include "platform/testing/test_paths.h"

namespace gameclient_test {

inline std::string DemoContent() {
    return std::string(engine::test::SourceDir()) + "/demo";
}

}  // namespace gameclient_test
