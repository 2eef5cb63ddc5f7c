// What the about tests cannot count on everywhere (one file per system).
#pragma once

#include <optional>
#include <string>

namespace corvane::test {

// Why the tests that run the real curl against the local server cannot run
// on this system, or none when they can.
std::optional<std::string> server_tests_unavailable();

// True when the Windows test program runs under Wine rather than Windows
// (false on POSIX).
bool under_wine();

}  // namespace corvane::test
