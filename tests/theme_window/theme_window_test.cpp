// Opens the kit in a real window (run under Xvfb), draws every widget in the
// dark and then the light theme, saves a screenshot of each into the folder
// given as the first argument, and checks that the atlas the renderer
// uploaded has a real glyph for every character the UI draws.
//
// Exit status 0 when every check passed.
#include <imgui.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit_gallery.h"
#include "platform/window_runner.h"
#include "theme/app_icon.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/theme.h"

extern char** environ;

namespace corvane::test {
namespace {

int g_failures = 0;

void check(bool ok, const std::string& what) {
    if (!ok) {
        ++g_failures;
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    }
}

// ImageMagick's import of the whole X screen, started without a shell.
bool screenshot(const std::filesystem::path& file) {
    std::string out = file.string();
    char* argv[] = {const_cast<char*>("import"), const_cast<char*>("-window"),
                    const_cast<char*>("root"), out.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "import", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::file_size(file) > 0;
}

void check_glyphs() {
    const ImWchar symbols[] = {0x00B7, 0x2014, 0x2026, 0x25B2, 0x25BC,
                               0x25BE, 0x25CF, 0x25CB, 0x26A0};
    for (float size : PROPORTIONAL_SIZES) {
        ImFont* f = font(FontFamily::Proportional, size);
        for (ImWchar c : symbols)
            check(f->FindGlyphNoFallback(c) != nullptr,
                  "proportional " + std::to_string(size) + " has U+" + std::to_string(c));
        for (char32_t c : icons::CODEPOINTS)
            check(f->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr,
                  "proportional " + std::to_string(size) + " has icon " + std::to_string(c));
    }
    for (float size : PHOSPHOR_SIZES)
        for (char32_t c : icons::CODEPOINTS)
            check(font(FontFamily::Phosphor, size)->FindGlyphNoFallback(static_cast<ImWchar>(c)) !=
                      nullptr,
                  "phosphor " + std::to_string(size) + " has icon " + std::to_string(c));
    const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    std::printf("font atlas: %d x %d, %d fonts\n", atlas->TexWidth, atlas->TexHeight,
                atlas->Fonts.Size);
    check(atlas->TexWidth <= 4096 && atlas->TexHeight <= 4096, "atlas fits a 4096 x 4096 texture");
}

class Gallery : public App {
  public:
    explicit Gallery(std::filesystem::path out) : out_(std::move(out)) {}

    // The picture on screen is the previous frame's: each screenshot is taken
    // a few frames after its theme was applied, while the same picture is
    // drawn again.
    void update(UiContext& ui) override {
        ++frame_;
        if (frame_ == 1) check_glyphs();
        if (frame_ == 6) check(screenshot(out_ / "theme_dark.png"), "dark screenshot");
        if (frame_ == 7) {
            light_ = true;
            apply_theme(ui.imgui, true);
        }
        if (frame_ == 12) check(screenshot(out_ / "theme_light.png"), "light screenshot");
        if (frame_ == 13) finish();
        draw_kit_gallery(palette(light_), light_);
        ui.repaint.request_repaint();
    }

  private:
    void finish() {
        std::printf("%d passed, %d failed\n", g_failures ? 0 : 1, g_failures ? 1 : 0);
        std::fflush(stdout);
        std::fflush(stderr);
        // The runner has no way to close its window from inside; the checks
        // are done, so the process ends here.
        std::_Exit(g_failures ? 1 : 0);
    }

    std::filesystem::path out_;
    int frame_ = 0;
    bool light_ = false;
};

}  // namespace
}  // namespace corvane::test

int main(int argc, char** argv) {
    using namespace corvane;
    const std::filesystem::path out = argc > 1 ? argv[1] : "theme_window_artifacts";
    std::filesystem::create_directories(out);

    const IconImage icon = render_app_icon();
    WindowOptions options;
    options.title = "Corvane kit gallery";
    options.inner_width = 1240;
    options.inner_height = 780;
    options.icon_width = icon.width;
    options.icon_height = icon.height;
    options.icon_rgba = icon.rgba;

    auto result = run_native("corvane-kit-gallery", options, [&](CreationContext& creation) {
        install_fonts(creation.ui.imgui);
        apply_theme(creation.ui.imgui, load_theme_choice(creation.storage));
        return std::make_unique<test::Gallery>(out);
    });
    if (!result) {
        std::fprintf(stderr, "Error: %s\n", result.error().c_str());
        return 1;
    }
    std::fprintf(stderr, "the window closed before the checks ended\n");
    return 1;
}
