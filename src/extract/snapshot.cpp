#include "extract/snapshot.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <system_error>

#include "extract/utf8.h"
#include "platform/run_folder.h"
#include "platform/temp_file.h"

namespace corvane {
namespace {

// SQLite opens these beside a database whenever they exist. Claiming them as
// our own empty files keeps anything planted in the shared temporary folder
// from being read as part of the evidence.
constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};
constexpr int kMaxAttempts = 100;

std::filesystem::path with_suffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path p = path;
    p += std::string(suffix);
    return p;
}

std::uint64_t nanoseconds_since_1970() {
    auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return since.count() < 0 ? 0 : static_cast<std::uint64_t>(since.count());
}

// Claims the companion names of `main`. Returns the number claimed: all of
// them, or fewer when one could not be had (its error in `error`).
std::size_t claim_companions(const std::filesystem::path& main, TempFileError& error) {
    for (std::size_t i = 0; i < kCompanions.size(); ++i) {
        auto made = create_private_file(with_suffix(main, kCompanions[i]));
        if (!made) {
            error = made.error();
            return i;
        }
    }
    return kCompanions.size();
}

void remove_companions(const std::filesystem::path& main, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) remove_private_file(with_suffix(main, kCompanions[i]));
}

std::string copy_error(const std::filesystem::path& source, std::string_view cause) {
    return fmt::format("copy {}: {}", path_display_text(source), cause);
}

}  // namespace

TempCopy& TempCopy::operator=(TempCopy&& other) noexcept {
    if (this != &other) {
        TempCopy old(std::move(*this));
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

TempCopy::~TempCopy() {
    if (path_.empty()) return;
    remove_private_file(path_);
    remove_companions(path_, kCompanions.size());
}

std::string snapshot_file_name(std::uint64_t stamp) {
    return fmt::format("corvane-bv-{}.sqlite", stamp);
}

std::expected<TempCopy, std::string> copy_to_temp_in(const std::filesystem::path& source,
                                                     const std::filesystem::path& folder,
                                                     std::uint64_t stamp) {
    auto fail = [&](std::string_view cause) { return std::unexpected(copy_error(source, cause)); };
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt, ++stamp) {
        std::filesystem::path destination = folder / snapshot_file_name(stamp);
        TempFileError error;
        std::size_t claimed = claim_companions(destination, error);
        if (claimed < kCompanions.size()) {
            remove_companions(destination, claimed);
            if (error.name_taken) continue;
            return fail(error.message);
        }
        auto copied = copy_to_private_file(source, destination);
        if (copied) return TempCopy(std::move(destination));
        remove_companions(destination, claimed);
        if (!copied.error().name_taken) return fail(copied.error().message);
    }
    return fail(std::generic_category().message(EEXIST));
}

std::expected<TempCopy, std::string> copy_to_temp(const std::filesystem::path& source) {
    auto folder = run_temp_folder();
    if (!folder) return std::unexpected(copy_error(source, folder.error()));
    return copy_to_temp_in(source, *folder, nanoseconds_since_1970());
}

}  // namespace corvane
