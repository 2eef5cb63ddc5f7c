// Profiles as the discovery and scan tests write and compare them: builders
// of ProfileInfo and a readable print of one for failure messages.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "extract/records.h"
#include "extract/utf8.h"

namespace corvane {

inline void PrintTo(const ProfileInfo& p, std::ostream* os) {
    *os << "{" << p.browser << ", " << p.profile << ", " << path_display_text(p.path) << ", "
        << (p.family == BrowserFamily::Chromium ? "Chromium" : "Firefox") << "}";
}

namespace test {

inline ProfileInfo chromium(std::string browser, std::string profile, std::filesystem::path path) {
    return {std::move(browser), std::move(profile), std::move(path), BrowserFamily::Chromium};
}
inline ProfileInfo firefox(std::string browser, std::string profile, std::filesystem::path path) {
    return {std::move(browser), std::move(profile), std::move(path), BrowserFamily::Firefox};
}

// The paths of `found`, in order.
inline std::vector<std::filesystem::path> paths_of(const std::vector<ProfileInfo>& found) {
    std::vector<std::filesystem::path> paths;
    for (const ProfileInfo& p : found) paths.push_back(p.path);
    return paths;
}

}  // namespace test
}  // namespace corvane
