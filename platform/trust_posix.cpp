#include "platform/trust.h"

namespace corvane {

// Linux has no system-wide signature verification of executables (no
// Authenticode, no publisher identity), so a download can never be shown to
// come from the maker and is never accepted.
std::expected<void, std::string> verify_same_publisher(const std::filesystem::path& downloaded) {
    (void)downloaded;
    return std::unexpected(std::string(
        "signature check unavailable: this system has no trust verification of executables, "
        "so the download is not started"));
}

}  // namespace corvane
