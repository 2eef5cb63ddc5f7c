// Trust verification of a downloaded executable before anything starts it.
//
// An executable fetched from the network is only ever run when the operating
// system's own trust verification accepts its signature and it is signed by
// the same publisher as the running program. Where the system has no such
// verification of executables, the check fails: nothing downloaded is ever
// started unchecked.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace corvane {

// Succeeds when `downloaded` carries a valid signature that the system's
// trust verification accepts, made by the publisher of the running
// executable. Otherwise fails with a cause that names the signature check.
// Reads the files only; never runs or changes them.
std::expected<void, std::string> verify_same_publisher(const std::filesystem::path& downloaded);

}  // namespace corvane
