#include "main/panels/item_rects.h"

#include <map>
#include <string>

#include "theme/item_rects.h"
#include "theme/widget_parts.h"

namespace corvane {
namespace {

struct Noted {
    RememberedItem item;
    int frame = -1;
};
using Items = std::map<std::string, Noted, std::less<>>;

// One set of names per ImGui context, dropped when the context shuts down
// (a later context may get the same address).
std::map<const ImGuiContext*, Items>& contexts() {
    static std::map<const ImGuiContext*, Items> all;
    return all;
}

Items& items_of_current_context() {
    ImGuiContext* ctx = ImGui::GetCurrentContext();
    auto [it, added] = contexts().try_emplace(ctx);
    if (added) {
        ImGuiContextHook hook;
        hook.Type = ImGuiContextHookType_Shutdown;
        hook.Callback = [](ImGuiContext* c, ImGuiContextHook*) { contexts().erase(c); };
        ImGui::AddContextHook(ctx, &hook);
    }
    return it->second;
}

// Found before inserting, so a frame allocates only for names it has not
// seen before.
// The window tests' note reads ImGui's last item; a widget's own hover text
// may have been drawn after it, so the widget's rectangle is put there.
void note_for_window_tests(std::string_view name, ImRect rect, bool visible) {
    if (!visible) return;
    ImGuiLastItemData& last = GImGui->LastItemData;
    const ImGuiLastItemData saved = last;
    last.Rect = rect;
    note_item_rect(name);
    last = saved;
}

void note(std::string_view name, ImRect rect, bool enabled, bool visible) {
    note_for_window_tests(name, rect, visible);
    Items& items = items_of_current_context();
    auto it = items.find(name);
    if (it == items.end()) it = items.emplace(std::string(name), Noted{}).first;
    it->second = {{rect, enabled}, ImGui::GetFrameCount()};
}

}  // namespace

void remember_item(std::string_view name) {
    note(name, ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()), region_enabled(),
         ImGui::IsItemVisible());
}

void remember_item(std::string_view name, const Response& r) {
    note(name, ImRect(r.min, r.max), r.enabled, r.visible);
}

std::optional<RememberedItem> remembered_item(std::string_view name) {
    const Items& items = items_of_current_context();
    auto it = items.find(name);
    if (it == items.end() || it->second.frame != ImGui::GetFrameCount()) return std::nullopt;
    return it->second.item;
}

}  // namespace corvane
