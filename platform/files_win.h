// The Win32 listing's decision, apart so that a test can feed it the
// attributes and reparse tags Wine cannot make (junctions, symbolic links,
// cloud placeholders).
#pragma once

#include <cstdint>

namespace corvane {

struct EntryKind {
    bool is_folder = false;
    bool is_link = false;
};

// Classifies a listed entry from its FILE_ATTRIBUTE_* bits and, for a
// reparse point, its reparse tag. Only a name-surrogate reparse point
// (junction, mount point, symbolic link) is a link; any other reparse point
// (a cloud placeholder, a deduplicated file) is taken as what it holds. A
// link is never a folder.
EntryKind classify_entry(std::uint32_t attributes, std::uint32_t reparse_tag);

}  // namespace corvane
