// Environment variables and the temporary folder, changed for one scope and
// restored afterwards.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace corvane::test {

// Sets (or, with none, unsets) an environment variable while it lives, and
// gives it back its old value (or unsets it again) at the end. Names and
// values are UTF-8. On Windows both copies of the environment change: the
// process's own, which the program reads (GetEnvironmentVariableW), and the C
// runtime's, which getenv and _tzset read.
class ScopedEnv {
  public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// Points the current user's temporary folder at `folder` while it lives:
// POSIX TMPDIR, Windows TMP and TEMP (GetTempPathW reads TMP first).
class ScopedTempFolder {
  public:
    explicit ScopedTempFolder(const std::filesystem::path& folder);

  private:
    ScopedEnv first_;
    std::optional<ScopedEnv> second_;
};

// Sets `name` to `value`, or unsets it with none (the primitive of
// ScopedEnv); the value it had before, none when unset.
std::optional<std::string> get_env(const std::string& name);
void set_env(const std::string& name, const std::optional<std::string>& value);

}  // namespace corvane::test
