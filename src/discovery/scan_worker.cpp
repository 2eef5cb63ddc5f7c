#include "discovery/scan_worker.h"

#include <fmt/format.h>

#include "discovery/discovery.h"
#include "extract/profile_reader.h"
#include "platform/worker.h"

namespace corvane {

void scan_profiles(const ScanSender& sender, const std::vector<ProfileInfo>& profiles,
                   std::vector<std::string> warnings) {
    // A failed send means the window dropped its receiver; the scan goes on
    // regardless and every remaining profile is still read.
    sender.send(ScanMessage{ScanMessage::Profiles{profiles, std::move(warnings)}});
    const std::size_t total = profiles.size();
    for (std::size_t i = 0; i < total; ++i) {
        // Asked to stop (the window closed): the rest is not read and no
        // Done follows; what this profile's readers made is already gone.
        if (stop_requested()) return;
        const ProfileInfo& p = profiles[i];
        sender.send(ScanMessage{
            ScanMessage::Progress{fmt::format("{} / {}", p.browser, p.profile), i, total}});
        ProfileArtifacts artifacts = extract_profile(p);
        sender.send(
            ScanMessage{ScanMessage::ProfileData{p.browser, p.profile, std::move(artifacts)}});
    }
    if (stop_requested()) return;
    sender.send(ScanMessage{ScanMessage::Done{}});
}

void scan_worker(ScanSender sender, std::optional<std::filesystem::path> root) {
    ProfileList profiles = root ? discover_profiles_under_root(*root) : discover_local_profiles();
    if (!stop_requested()) scan_profiles(sender, profiles, std::move(profiles.warnings));
    // The list goes first, then the sender, which closes the channel.
    profiles.clear();
    profiles.shrink_to_fit();
    { ScanSender closing = std::move(sender); }
}

}  // namespace corvane
