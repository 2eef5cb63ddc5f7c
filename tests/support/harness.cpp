/*
 * Drives a headless ImGui context for tests. The constructor makes and configures the context.
 * Each input call only writes into ImGuiIO, and the next frame() reads those values between
 * NewFrame and Render. Every method first makes ctx_ current, so calls reach this harness's
 * context even when another one is current.
 */
#include "support/harness.h"

#include <imgui_internal.h>

namespace corvane::test {

Harness::Harness(float width, float height) {
    ctx_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    // No ini or log file is written, so runs leave nothing on disk.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(width, height);
    io.DeltaTime = 1.f / 60.f;
    // Slot k maps to key_index(k), which is 256 + k, so key() writes KeysDown at that same index:
    // key 3 uses slot 259.
    for (int k = 0; k < ImGuiKey_COUNT; ++k) io.KeyMap[k] = key_index(static_cast<ImGuiKey>(k));
    ui_ = UiContext{ctx_, RepaintHandle()};
    build_fonts();
}

Harness::~Harness() { ImGui::DestroyContext(ctx_); }

void Harness::build_fonts() {
    ImGui::SetCurrentContext(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Building the atlas pixels and setting any non-null texture id is enough for frames to run
    // with no renderer.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(1)));
}

void Harness::frame(const std::function<void()>& draw) {
    ImGui::SetCurrentContext(ctx_);
    // Fonts added after construction leave the atlas unbuilt, so it is rebuilt before NewFrame
    // needs it.
    if (!ImGui::GetIO().Fonts->IsBuilt()) build_fonts();
    ImGui::NewFrame();
    draw();
    ImGui::Render();
}

void Harness::move_mouse(ImVec2 pos) {
    ImGui::SetCurrentContext(ctx_);
    ImGui::GetIO().MousePos = pos;
}

void Harness::mouse_button(bool down, int button) {
    ImGui::SetCurrentContext(ctx_);
    ImGui::GetIO().MouseDown[button] = down;
}

void Harness::type(const std::string& utf8) {
    ImGui::SetCurrentContext(ctx_);
    ImGui::GetIO().AddInputCharactersUTF8(utf8.c_str());
}

void Harness::key(ImGuiKey k, bool down) {
    ImGui::SetCurrentContext(ctx_);
    ImGui::GetIO().KeysDown[key_index(k)] = down;
}

void Harness::click(ImVec2 pos, const std::function<void()>& draw) {
    // The pointer moves a frame before the press, so hover is already settled when the press is
    // seen.
    move_mouse(pos);
    frame(draw);
    mouse_button(true);
    frame(draw);
    mouse_button(false);
    frame(draw);
}

void Harness::press(ImGuiKey k, const std::function<void()>& draw) {
    key(k, true);
    frame(draw);
    key(k, false);
    frame(draw);
}

ImRect last_item_rect() {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    return g.LastItemData.Rect;
}

}  // namespace corvane::test
