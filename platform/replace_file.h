// Replacing a file's contents whole.
//
// Whoever opens the file's name sees either its old contents or the new
// ones, never a mix or a file cut short, even when the disk fills up or the
// program stops half-way: the new bytes go to a new file of their own in the
// same folder, and only a complete copy is renamed over the old one.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace corvane {

// Makes `target` hold exactly `bytes`. The bytes are written to a new file
// beside `target` (created exclusively, so no existing file or planted link
// is ever opened), flushed to the disk and then renamed over `target`; a
// link at `target` is replaced itself, not followed. An existing `target`
// that is a regular file passes its permission bits on; a new one gets the
// usual ones of a new file. On failure the new file is removed, `target` is
// left as it was, and the error holds the operating system's description
// of the failing step.
std::expected<void, std::string> replace_file_contents(const std::filesystem::path& target,
                                                       std::string_view bytes);

// Hands each piece of the new contents to the file; false once a write has
// failed (the rest is then discarded and the caller may stop early).
using FileWrite = std::function<bool(std::string_view)>;

// The same, with the bytes produced piece by piece: `fill` is called once,
// on the calling thread, and passes every piece in order to the FileWrite
// it is given, which writes it straight to the new file. Nothing is held
// beyond the piece being written, so the caller decides the memory.
std::expected<void, std::string> replace_file_streamed(
    const std::filesystem::path& target, const std::function<void(const FileWrite&)>& fill);

}  // namespace corvane
