#include "theme/item_rects.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

namespace corvane {

std::string item_rects_text(const ItemRects& rects) {
    std::string text;
    for (const auto& [name, r] : rects)
        text += fmt::format("{} {} {} {} {}\n", name, r.x, r.y, r.width, r.height);
    return text;
}

std::expected<void, std::string> write_item_rects(const std::filesystem::path& file,
                                                  const ItemRects& rects) {
    std::filesystem::path fresh = file;
    fresh += fmt::format(".new-{}", ::getpid());
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << item_rects_text(rects);
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(fresh, ignored);
            return std::unexpected(fmt::format("cannot write {}", fresh.string()));
        }
    }
    std::error_code ec;
    std::filesystem::rename(fresh, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(fresh, ignored);
        return std::unexpected(ec.message());
    }
    return {};
}

void ItemRectLog::note(std::string_view name, ItemRect rect) {
    auto found = frame_.find(name);
    if (found != frame_.end())
        found->second = rect;
    else
        frame_.emplace(std::string(name), rect);
}

bool ItemRectLog::end_frame() {
    ItemRects frame = std::move(frame_);
    frame_.clear();
    if (wrote_once_ && frame == written_) return false;
    if (!write_item_rects(file_, frame)) return false;
    written_ = std::move(frame);
    wrote_once_ = true;
    return true;
}

}  // namespace corvane
