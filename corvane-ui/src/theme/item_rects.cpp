/*
 * Turns named rectangles into the file's text and writes it whole. ItemRectLog collects notes in
 * frame_, end_frame moves them to last_frame_, and write_if_changed writes only when the text
 * differs from the last written.
 */
#include "theme/item_rects.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

namespace corvane {

std::string item_rects_text(const ItemRects& rects, const std::optional<ShownFacts>& shown) {
    std::string text;
    if (shown)
        text += fmt::format("@shown {} {} {}\n", shown->pointer_x, shown->pointer_y,
                            shown->settled ? 1 : 0);
    for (const auto& [name, r] : rects)
        text += fmt::format("{} {} {} {} {}\n", name, r.x, r.y, r.width, r.height);
    return text;
}

std::expected<void, std::string> write_item_rects(const std::filesystem::path& file,
                                                  const std::string& text) {
    // Writes beside the target under a name ending in the process id, then renames over it, so the
    // old file stays intact if either step fails.
    std::filesystem::path fresh = file;
    fresh += fmt::format(".new-{}", ::getpid());
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << text;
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
    // A repeated name overwrites, so its last rectangle wins.
    auto found = frame_.find(name);
    if (found != frame_.end())
        found->second = rect;
    else
        frame_.emplace(std::string(name), rect);
}

bool ItemRectLog::end_frame() {
    last_frame_ = std::move(frame_);
    // Moved from, frame_ is valid but unspecified; clear makes it surely empty.
    frame_.clear();
    // Once the runner reports frames on screen, the file waits for that
    // report, so that it always tells of a frame a screenshot can show.
    return !shown_ && write_if_changed();
}

bool ItemRectLog::frame_shown(ShownFacts facts) {
    shown_ = facts;
    return write_if_changed();
}

bool ItemRectLog::write_if_changed() {
    std::string text = item_rects_text(last_frame_, shown_);
    // wrote_once_ forces the first write even for empty text, which would equal the empty
    // written_.
    if (wrote_once_ && text == written_) return false;
    // A failure leaves written_ unchanged, so the next call retries.
    if (!write_item_rects(file_, text)) return false;
    written_ = std::move(text);
    wrote_once_ = true;
    return true;
}

}  // namespace corvane
