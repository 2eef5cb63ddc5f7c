// The window runner's optional key-value storage. The viewer runs without
// one, so this record exists only for the theme-choice functions and tests.
#pragma once

#include <map>
#include <string>

namespace corvane {

struct KeyValueStorage {
    std::map<std::string, std::string> values;
};

}  // namespace corvane
