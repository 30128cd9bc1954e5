#pragma once
// The text of a caught exception, for the log lines that name why something failed.

#include <exception>
#include <string>

namespace engine {

// The exception's what(), or "unknown error" for one that is not a std::exception.
std::string ExceptionMessage(std::exception_ptr error);

}  // namespace engine
