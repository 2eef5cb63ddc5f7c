// Snapshots of browser databases: a private copy in the temporary folder that
// the readers query instead of the browser's own file.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <utility>

namespace corvane {

// Sole owner of one temporary copy. When it ends it deletes the copy together
// with the "-wal", "-shm" and "-journal" files that SQLite keeps beside it
// (a read-only connection to a copy in write-ahead-log mode creates the first
// two and cannot remove them), ignoring deletions that fail. Files the exit
// path already removed (remove_live_temp_files) are left alone.
class TempCopy {
  public:
    explicit TempCopy(std::filesystem::path path) : path_(std::move(path)) {}
    TempCopy(TempCopy&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    TempCopy& operator=(TempCopy&& other) noexcept;
    TempCopy(const TempCopy&) = delete;
    TempCopy& operator=(const TempCopy&) = delete;
    ~TempCopy();

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The file name of a copy made at `stamp` nanoseconds since 1970.
std::string snapshot_file_name(std::uint64_t stamp);

// Copies the browser database `source` (the main file only, never its journal
// or write-ahead log) into this run's folder in the temporary folder
// (platform/run_folder.h, so that a later run removes it should this one be
// killed) as "corvane-bv-{}.sqlite", named by the nanoseconds since 1970 (0
// for a clock set before 1970).
// Error: "copy {}: {}" with the source path and the cause; nothing is kept.
std::expected<TempCopy, std::string> copy_to_temp(const std::filesystem::path& source);

// As copy_to_temp, into `folder`, naming the copy by `stamp`. The copy and its
// three companion names are all claimed as new private files; when any of
// them exists already (another user's file, or a copy made in the same
// nanosecond) the stamp is counted up until a free set of names is found.
std::expected<TempCopy, std::string> copy_to_temp_in(const std::filesystem::path& source,
                                                     const std::filesystem::path& folder,
                                                     std::uint64_t stamp);

}  // namespace corvane
