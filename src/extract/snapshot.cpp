#include "extract/snapshot.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <system_error>

#include "extract/hot_journal.h"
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

// True when anything, a link included, has that name.
bool exists_or_link(const std::filesystem::path& path) {
    std::error_code ec;
    auto status = std::filesystem::symlink_status(path, ec);
    return !ec && status.type() != std::filesystem::file_type::not_found;
}

std::uint64_t nanoseconds_since_1970() {
    auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return since.count() < 0 ? 0 : static_cast<std::uint64_t>(since.count());
}

// Claims the companion names of `main`, copying into them the source's own
// write-ahead log and journal where it has them: a database read with its log
// is what the browser itself sees (a running browser keeps its newest rows
// there for hours), and a hot journal is what makes a half-written file
// whole again. The shared-memory index is never copied: SQLite rebuilds it
// from the log. The companions are copied before the main file, so that a
// checkpoint in between leaves the copy at least as new as its log. Returns
// the number claimed: all of them, or fewer when one could not be had (its
// error in `error`, and `failed_source` set when it was the source's file
// that could not be read).
std::size_t claim_companions(const std::filesystem::path& source, const std::filesystem::path& main,
                             TempFileError& error, std::filesystem::path& failed_source) {
    for (std::size_t i = 0; i < kCompanions.size(); ++i) {
        const std::filesystem::path destination = with_suffix(main, kCompanions[i]);
        const std::filesystem::path companion = with_suffix(source, kCompanions[i]);
        if (kCompanions[i] != "-shm" && exists_or_link(companion)) {
            auto copied = copy_to_private_file(companion, destination);
            if (copied) continue;
            // A log the browser removed in the meantime (it checkpointed and
            // closed) is no log: the main file holds its rows now.
            if (copied.error().name_taken || exists_or_link(companion)) {
                error = copied.error();
                if (!error.name_taken) failed_source = companion;
                return i;
            }
        }
        auto made = create_private_file(destination);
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
        std::filesystem::path failed_source;
        std::size_t claimed = claim_companions(source, destination, error, failed_source);
        if (claimed < kCompanions.size()) {
            remove_companions(destination, claimed);
            if (error.name_taken) continue;
            if (!failed_source.empty())
                return std::unexpected(copy_error(failed_source, error.message));
            return fail(error.message);
        }
        auto copied = copy_to_private_file(source, destination);
        if (copied) {
            TempCopy copy(std::move(destination));
            if (auto settled = roll_back_hot_journal(copy.path()); !settled)
                return std::unexpected(
                    copy_error(with_suffix(source, "-journal"), settled.error()));
            return copy;
        }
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
