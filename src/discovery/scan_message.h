// The messages of one scan, sent from the scan thread to the window in this
// order: Profiles, then Progress and ProfileData for each profile, then Done.
// Payloads move with the message; nothing in them is shared between threads.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "extract/records.h"
#include "platform/channel.h"

namespace corvane {

struct ScanMessage {
    // The profiles found, in the order in which they will be read, and what
    // discovery could not look into (see ProfileList), one text each.
    struct Profiles {
        std::vector<ProfileInfo> profiles;
        std::vector<std::string> warnings;
    };
    // "{browser} / {profile}" of the profile about to be read, its index
    // counted from 0 and the number of profiles.
    struct Progress {
        std::string text;
        std::size_t index = 0;
        std::size_t total = 0;
    };
    struct ProfileData {
        std::string browser;
        std::string profile;
        ProfileArtifacts artifacts;
    };
    struct Done {};

    std::variant<Profiles, Progress, ProfileData, Done> value;
};

using ScanSender = Sender<ScanMessage>;
using ScanReceiver = Receiver<ScanMessage>;

}  // namespace corvane
