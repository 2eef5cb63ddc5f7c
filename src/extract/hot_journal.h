// Making a database copy whole again from the rollback journal copied beside
// it: what SQLite itself does when a writer stopped part-way (a browser that
// was killed, or one still writing when the copy was made).
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace corvane {

// When the private file `copy` + "-journal" holds a journal (is not empty),
// lets SQLite roll it back into `copy` through one read-write connection to
// the copy, so that read-only connections then see the last committed state;
// nothing but the copy and its companions is written. The journal's name is
// claimed again as an empty private file afterwards (SQLite deletes the
// journal it played back). A journal that names a super-journal (the last
// step of a transaction over several attached databases, which no browser
// writes) is not played back: SQLite would open whatever path it names.
// Error: why the journal was not played back.
std::expected<void, std::string> roll_back_hot_journal(const std::filesystem::path& copy);

}  // namespace corvane
