// Browser labels from the words of a path.
#include <gtest/gtest.h>

#include "discovery/profile_search.h"

namespace corvane {
namespace {

struct LabelCase {
    const char* id;
    std::string path;
    std::optional<std::string> label;
};

const LabelCase kLabelCases[] = {
    {"1.0", "/img/Users/a/AppData/Roaming/Opera Software/Opera GX Stable", "Opera GX"},
    {"1.1", "/img/Opera Software/Opera Stable", "Opera"},
    {"1.2", "/x/OPERA GX/y", "Opera GX"},
    {"1.3", "/x/operagx/y", "Opera"},  // "opera gx" needs its space
    {"2.0", "/x/TorBrowser/Data/Browser/profile.default", "Tor"},
    {"2.1", "/x/Tor Browser/y", "Tor"},
    {"2.2", "/x/tor-browser/y", std::nullopt},
    {"3.0", "/x/BraveSoftware/Brave-Browser/User Data", "Brave"},
    {"4.0", "/x/Microsoft/Edge/User Data", "Edge"},
    {"4.1", "D:/Knowledge/User Data", "Edge"},  // any substring, not a whole word
    {"5.0", "/x/Chromium/Default", "Chromium"},
    {"5.1", "/x/Google/Chrome/User Data", "Chrome"},
    {"6.0", "/x/Vivaldi/User Data", "Vivaldi"},
    {"7.0", "/x/Mozilla/Firefox/Profiles/a.default", "Firefox"},
    {"7.1", "/x/Mozilla/Seamonkey", "Firefox"},
    {"7.2", "/x/FIREFOX", "Firefox"},
    // The first hit in table order wins, wherever each word stands in the path.
    {"8.0", "/x/chrome/opera", "Opera"},
    {"8.1", "/opera/x/chrome", "Opera"},
    {"8.2", "/x/Google/Chrome/Tor Browser", "Tor"},
    {"8.3", "/x/Mozilla/Chrome", "Chrome"},
    {"8.4", "/x/edge/brave", "Brave"},
    {"8.5", "/x/vivaldi/chromium", "Chromium"},
    // Every component counts, not only the last one.
    {"9.0", "/evidence/Edge/case-7/Default", "Edge"},
    {"9.1", "/evidence/case-7/Default", std::nullopt},
    {"9.2", "", std::nullopt},
    // Lower-casing is Unicode's over the whole text, other scripts included.
    {"10.0", "/Bilder/\xC3\x84RGER/\xCE\xA3\xCE\xA3/VIVALDI", "Vivaldi"},
    {"10.1", "/\xC3\x96PERA", std::nullopt},  // "Öpera" is not "opera"
    // Bytes that are not text become U+FFFD; the words around them still count.
    {"11.0", "/x/\xff\xfe/Brave\xff", "Brave"},
    {"11.1", "/x/ope\xffra", std::nullopt},
};

class BrowserLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(BrowserLabel, FromPath) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(browser_label_from_path(c.path), c.label) << c.id << " " << c.path;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrowserLabel, ::testing::ValuesIn(kLabelCases));

}  // namespace
}  // namespace corvane
