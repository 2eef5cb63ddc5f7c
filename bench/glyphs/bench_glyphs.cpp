// What baking glyphs on demand costs, headless (no window, no GPU): a
// History table whose titles and URLs hold Hebrew, Arabic, CJK, Hangul and
// symbols, drawn before and after the atlas is rebuilt with their glyphs:
//   frame after the rebuild / frame before it       (target about 1.0)
// and the rebuild itself (once per batch of new characters, between frames).
// Usage: bench_glyphs [rows] [frames]   (default 100,000 rows, 300 frames).
// Build it without sanitizers and with optimisation for figures worth comparing.
#include <fmt/format.h>
#include <imgui.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "main/model/sort.h"
#include "main/tables/table_views.h"
#include "main/text/code_points.h"
#include "theme/fonts.h"
#include "theme/palette.h"
#include "theme/theme.h"

namespace {

using namespace corvane;

double thread_cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

// Each title draws 12 characters of one script's block; the CJK block is
// large, so the atlas grows by a few thousand glyphs.
std::string words(std::mt19937& rng) {
    struct Block {
        char32_t first;
        unsigned count;
    };
    static constexpr Block BLOCKS[] = {
        {0x05D0, 27}, {0x0627, 26}, {0x4E00, 3000}, {0xAC00, 400}, {0x3041, 80}, {0x2190, 40},
    };
    const Block& b = BLOCKS[rng() % 6];
    std::string out;
    for (int i = 0; i < 12; ++i) append_utf8(out, b.first + rng() % b.count);
    return out;
}

ViewerApp make_app(std::size_t rows) {
    std::mt19937 rng(11);
    ViewerApp app;
    for (std::size_t i = 0; i < rows; ++i) {
        std::string title = words(rng) + " " + words(rng);
        std::string url = "https://example.com/" + words(rng);
        app.history.push_back({"Chrome", "Default", std::move(url), std::move(title),
                               utc_from_unix(1'600'000'000 + static_cast<std::int64_t>(i)), 1});
    }
    app.filtered_history.resize(rows);
    std::iota(app.filtered_history.begin(), app.filtered_history.end(), 0);
    sort_all_tables(app);
    return app;
}

double frame(ViewerApp& app, const Palette& pal) {
    const double start = thread_cpu_seconds();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("bench", nullptr, ImGuiWindowFlags_NoDecoration);
    draw_current_table(app, pal);
    ImGui::End();
    ImGui::Render();
    return thread_cpu_seconds() - start;
}

double median_frame(ViewerApp& app, int frames) {
    const Palette pal = palette(false);
    for (int i = 0; i < 20; ++i) frame(app, pal);
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) times.push_back(frame(app, pal));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t rows = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100'000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 300;
    ImGuiContext* ctx = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1240, 780);
    io.DeltaTime = 1.f / 60.f;
    install_fonts(ctx);
    apply_theme(ctx, false);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(1)));

    ViewerApp app = make_app(rows);
    CodePointSet seen;
    const double noting_start = thread_cpu_seconds();
    for (const HistoryRow& r : app.history) {
        note_code_points(seen, r.title);
        note_code_points(seen, r.url);
    }
    const double noting = thread_cpu_seconds() - noting_start;
    const std::vector<char32_t> fresh = take_fresh_code_points(seen);

    // Rounds of before and after, so a change in the machine's load hits both.
    constexpr int kRounds = 5;
    std::vector<double> before, after;
    double rebuild = 0;
    const int glyphs_before = font(FontFamily::Proportional, 12)->Glyphs.Size;
    for (int r = 0; r < kRounds; ++r) {
        install_fonts(ctx);
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(1)));
        before.push_back(median_frame(app, frames / kRounds));
        const double start = thread_cpu_seconds();
        want_glyphs(fresh);
        refresh_font_atlas(ctx);
        rebuild = std::max(rebuild, thread_cpu_seconds() - start);
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(1)));
        after.push_back(median_frame(app, frames / kRounds));
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    const double b = before[kRounds / 2], a = after[kRounds / 2];
    fmt::print(
        "{} rows, {} distinct characters beyond the base ({} glyphs at 12 before, {} after)\n",
        rows, fresh.size(), glyphs_before, font(FontFamily::Proportional, 12)->Glyphs.Size);
    fmt::print("  frame before the rebuild   {:8.1f} us\n", b * 1e6);
    fmt::print("  frame after the rebuild    {:8.1f} us   ratio {:.2f}  (target about 1.0)\n",
               a * 1e6, a / b);
    fmt::print("  the rebuild, between frames {:7.1f} ms (once per batch of new characters)\n",
               rebuild * 1e3);
    fmt::print("  noting the rows' characters {:7.1f} ms for {} rows\n", noting * 1e3, rows);
    ImGui::DestroyContext(ctx);
    return 0;
}
