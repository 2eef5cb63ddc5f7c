// A recording stand-in for the desktop's URL opener: an executable
// "xdg-open" script in a temporary folder put first in PATH for the scope,
// which appends each call's arguments to a log. The program under test is
// unchanged: it finds the stand-in the way it finds the real opener.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/temp_tree.h"

namespace corvane::test {

class FakeOpener {
  public:
    FakeOpener();

    // The argument lists of the calls recorded so far, in no set order.
    std::vector<std::vector<std::string>> calls() const;

    // Waits until at least `n` calls are recorded or `timeout` passes, and
    // returns what was recorded. The opener runs detached, so its record
    // lands a moment after the click.
    std::vector<std::vector<std::string>> wait_for(
        std::size_t n, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) const;

  private:
    TempTree dir_;
    std::optional<ScopedEnv> path_;
};

}  // namespace corvane::test
