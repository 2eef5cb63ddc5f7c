#include "support/fake_opener.h"

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>
#include <thread>

namespace corvane::test {

// Each call writes one block: "call <argc>", one "arg=<value>" line per
// argument, then "end" (written last, so a block is whole once "end" shows).
FakeOpener::FakeOpener() {
    const fs::path script = dir_ / "xdg-open";
    write_file(script,
               "#!/bin/sh\n"
               "log=\"$(dirname \"$0\")/calls.log\"\n"
               "{ echo \"call $#\"; for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done; "
               "echo end; } >>\"$log\"\n");
    ::chmod(script.c_str(), 0755);
    const char* old = std::getenv("PATH");
    path_.emplace("PATH", dir_.path().string() + ":" + (old ? old : "/usr/bin:/bin"));
}

std::vector<std::vector<std::string>> FakeOpener::calls() const {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(read_file(dir_ / "calls.log"));
    std::vector<std::string> current;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("call ", 0) == 0)
            current.clear();
        else if (line.rfind("arg=", 0) == 0)
            current.push_back(line.substr(4));
        else if (line == "end")
            out.push_back(current);
    }
    return out;
}

std::vector<std::vector<std::string>> FakeOpener::wait_for(
    std::size_t n, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto got = calls();
        if (got.size() >= n || std::chrono::steady_clock::now() > deadline) return got;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace corvane::test
