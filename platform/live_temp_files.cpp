#include "platform/live_temp_files.h"

#include <system_error>

namespace corvane {

bool LiveTempFiles::create(const std::filesystem::path& path, const std::function<bool()>& create) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    if (create()) paths_.insert(path);
    return true;
}

void LiveTempFiles::remove(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    auto found = paths_.find(path);
    if (found == paths_.end()) return;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    paths_.erase(found);
}

void LiveTempFiles::remove_all() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    for (auto it = paths_.begin(); it != paths_.end();) {
        std::error_code failed;
        std::filesystem::remove(*it, failed);
        // Windows refuses while a handle that does not share deletion holds
        // the file (SQLite opens its files so): it stays recorded, and its
        // holder's own removal, once it lets go, removes it.
        if (failed && std::filesystem::exists(*it))
            ++it;
        else
            it = paths_.erase(it);
    }
}

bool LiveTempFiles::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

std::size_t LiveTempFiles::count() const {
    std::lock_guard lock(mutex_);
    return paths_.size();
}

LiveTempFiles& live_temp_files() {
    static LiveTempFiles* files = new LiveTempFiles();
    return *files;
}

}  // namespace corvane
