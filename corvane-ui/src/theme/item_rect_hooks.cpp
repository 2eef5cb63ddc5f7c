// The ImGui side of the named item rectangles: a hook at the end of each
// frame, and the note taken after an item.
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <memory>

#include "platform/env.h"
#include "theme/item_rects.h"

namespace corvane {
namespace {

// The one hooked context and its log. Only the GUI thread draws, so no lock.
struct Hooked {
    ImGuiContext* context = nullptr;
    std::unique_ptr<ItemRectLog> log;
};
Hooked g_hooked;

void on_end_frame(ImGuiContext* context, ImGuiContextHook*) {
    if (context == g_hooked.context && g_hooked.log) g_hooked.log->end_frame();
}

void on_shutdown(ImGuiContext* context, ImGuiContextHook*) {
    if (context == g_hooked.context) g_hooked = Hooked{};
}

}  // namespace

void enable_item_rects(ImGuiContext* context) {
    std::optional<std::string> file = env_var(ITEM_RECTS_ENV);
    if (!context || !file || file->empty()) return;
    g_hooked.context = context;
    g_hooked.log = std::make_unique<ItemRectLog>(*file);
    ImGuiContextHook end_frame;
    end_frame.Type = ImGuiContextHookType_EndFramePost;
    end_frame.Callback = on_end_frame;
    ImGui::AddContextHook(context, &end_frame);
    ImGuiContextHook shutdown;
    shutdown.Type = ImGuiContextHookType_Shutdown;
    shutdown.Callback = on_shutdown;
    ImGui::AddContextHook(context, &shutdown);
}

void note_item_rect(std::string_view name) {
    if (!g_hooked.log || ImGui::GetCurrentContext() != g_hooked.context) return;
    if (!ImGui::IsItemVisible()) return;
    // Without multiple viewports ImGui's coordinates are the window's inner
    // area in points; the window system's pixels are those times the scale.
    const ImVec2 k = ImGui::GetIO().DisplayFramebufferScale;
    const ImVec2 min(ImGui::GetItemRectMin().x * k.x, ImGui::GetItemRectMin().y * k.y);
    const ImVec2 size(ImGui::GetItemRectSize().x * k.x, ImGui::GetItemRectSize().y * k.y);
    g_hooked.log->note(
        name, ItemRect{static_cast<int>(std::floor(min.x)), static_cast<int>(std::floor(min.y)),
                       static_cast<int>(std::round(size.x)), static_cast<int>(std::round(size.y))});
}

void note_frame_shown(ShownFacts facts) {
    if (g_hooked.log) g_hooked.log->frame_shown(facts);
}

}  // namespace corvane
