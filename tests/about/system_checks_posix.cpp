#include "system_checks.h"

namespace corvane::test {

// curl, python3 and openssl are the build's own dependencies here: a missing
// one is a failure, not a reason to skip.
std::optional<std::string> server_tests_unavailable() { return std::nullopt; }

bool under_wine() { return false; }

}  // namespace corvane::test
