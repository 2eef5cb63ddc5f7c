/*
 * Keeps the variable's earlier value, sets the new one, and restores the earlier value on
 * destruction.
 */
#include "support/scoped_env.h"

namespace corvane::test {

// old_ is read before set_env runs because name_ is declared first and so initialized first.
ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value)
    : name_(std::move(name)), old_(get_env(name_)) {
    set_env(name_, value);
}

ScopedEnv::~ScopedEnv() { set_env(name_, old_); }

}  // namespace corvane::test
