#include "support/fake_opener.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace corvane::test {

// Each call writes its own record file: "call <argc>", one "arg=<value>"
// line per argument, then "end". The record is written under a temporary
// name and renamed into place, so calls that run at the same moment never
// mix and a reader never sees half a record.
FakeOpener::FakeOpener() {
    const fs::path script = dir_ / "xdg-open";
    write_file(script,
               "#!/bin/sh\n"
               "dir=\"$(dirname \"$0\")\"\n"
               "tmp=\"$(mktemp \"$dir/partial.XXXXXX\")\" || exit 1\n"
               "{ echo \"call $#\"; for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done; "
               "echo end; } >\"$tmp\"\n"
               "mv \"$tmp\" \"$tmp.call\"\n");
    ::chmod(script.c_str(), 0755);
    const char* old = std::getenv("PATH");
    path_.emplace("PATH", dir_.path().string() + ":" + (old ? old : "/usr/bin:/bin"));
}

std::vector<std::vector<std::string>> FakeOpener::calls() const {
    std::vector<std::vector<std::string>> out;
    std::vector<fs::path> records;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_.path(), ec))
        if (entry.path().extension() == ".call") records.push_back(entry.path());
    std::sort(records.begin(), records.end());
    std::string all;
    for (const fs::path& record : records) all += read_file(record);
    std::istringstream in(all);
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
