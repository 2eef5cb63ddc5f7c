// What TempTree does differently on each system (temp_tree_posix.cpp,
// temp_tree_win.cpp).
#pragma once

#include <filesystem>

namespace corvane::test::os {

// Creates a new folder with a name of its own, "corvane-test-" and digits
// (so no part of it suggests a browser), in `base`, readable by everyone,
// and returns its path; empty when none could be made.
std::filesystem::path create_unique_folder(const std::filesystem::path& base);

// Takes every permission away from `path` (POSIX mode 0; Windows an empty,
// protected access list, which lets no one in). True when the system then
// keeps this process out, or, on POSIX, when it would keep out any user
// without special rights; false when it does not (Wine keeps access lists
// but never checks them).
bool take_access(const std::filesystem::path& path);

// Gives `path` back to its owner (and on Windows to everyone).
void give_access(const std::filesystem::path& path);

// Makes everything under `root` removable again: permissions (POSIX) and
// read-only attributes (Windows) that a test took away by hand.
void make_removable(const std::filesystem::path& root);

}  // namespace corvane::test::os
