// The History table's frame cost, headless (no window, no GPU): the CPU time
// from NewFrame to Render of a frame that draws the table, with the kit's
// fonts and theme, as a ratio to the same frame with 50 rows:
//   frame with N rows, at the top      / frame with 50 rows  (target <= 1.2)
//   frame with N rows, scrolled to the middle / frame with 50 rows
//   frame while scrolling the N-row table one page per frame / frame with 50 rows
// Usage: bench_tables [rows] [frames]   (default 1,000,000 rows, 400 frames).
// Build it without sanitizers and with optimisation for figures worth comparing.
#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "main/model/sort.h"
#include "main/tables/table_view.h"
#include "main/tables/table_views.h"
#include "theme/palette.h"
#include "theme/theme.h"

namespace {

using namespace corvane;

double thread_cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

ViewerApp make_app(std::size_t rows) {
    constexpr const char* kDomains[] = {"www.google.com",       "github.com",
                                        "en.wikipedia.org",     "stackoverflow.com",
                                        "news.ycombinator.com", "docs.python.org"};
    constexpr const char* kWords[] = {"Home",  "search", "Results", "Release", "Notes",
                                      "issue", "Pull",   "Request", "Linux",   "Guide"};
    std::mt19937 rng(7);
    ViewerApp app;
    app.history.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        std::string url = fmt::format("https://{}/{}/{}?id={}", kDomains[rng() % 6],
                                      kWords[rng() % 10], kWords[rng() % 10], rng() % 100000);
        std::string title = fmt::format("{} {} {} - {}", kWords[rng() % 10], kWords[rng() % 10],
                                        kWords[rng() % 10], kDomains[rng() % 6]);
        app.history.push_back(
            {i % 3 ? "Chrome" : "Firefox", "Default", std::move(url), std::move(title),
             utc_from_unix(1'600'000'000 + static_cast<std::int64_t>(rng() % 100'000'000)),
             static_cast<std::uint32_t>(rng() % 5000)});
    }
    app.filtered_history.resize(rows);
    std::iota(app.filtered_history.begin(), app.filtered_history.end(), 0);
    sort_all_tables(app);
    return app;
}

struct Context {
    ImGuiContext* ctx;
    Context() {
        ctx = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1240, 780);
        io.DeltaTime = 1.f / 60.f;
        install_fonts(ctx);
        apply_theme(ctx, false);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(1)));
    }
    ~Context() { ImGui::DestroyContext(ctx); }
};

// One frame's CPU time, NewFrame to Render.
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

ImGuiWindow* table_window() {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    for (int n = 0; n < g.Tables.GetMapSize(); ++n)
        if (ImGuiTable* t = g.Tables.TryGetMapData(n)) return t->InnerWindow;
    return nullptr;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median frame time over `frames` frames after a warm-up; `before` runs
// ahead of each measured frame (outside the timing).
template <class Before>
double measure(ViewerApp& app, int frames, Before&& before) {
    const Palette pal = palette(false);
    for (int i = 0; i < 20; ++i) frame(app, pal);
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        before(i);
        times.push_back(frame(app, pal));
    }
    return median(times);
}

// Scrolls the table one page further before each frame, back to the top
// after its end; records the deepest row drawn.
struct PageScroller {
    std::size_t deepest = 0;
    void operator()(int i) {
        ImGuiWindow* w = table_window();
        if (i > 0) deepest = std::max(deepest, last_table_draw().end);
        float y = w->Scroll.y + w->InnerRect.GetHeight();
        if (y > w->ScrollMax.y + 1 || i == 0) y = 0;
        ImGui::SetScrollY(w, y);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::size_t rows = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 400;
    Context context;

    ViewerApp small = make_app(50);
    ViewerApp large = make_app(rows);
    // Rounds of all five measurements, each figure the median over the
    // rounds, so a change in the machine's load hits all of them alike.
    constexpr int kRounds = 5;
    const int per_round = std::max(1, frames / kRounds);
    std::vector<double> base, top, middle, scroll_small, scroll_large;
    std::size_t deepest = 0;
    for (int r = 0; r < kRounds; ++r) {
        const auto to_top = [](int) { ImGui::SetScrollY(table_window(), 0); };
        base.push_back(measure(small, per_round, to_top));
        top.push_back(measure(large, per_round, to_top));
        middle.push_back(measure(large, per_round, [](int) {
            ImGuiWindow* w = table_window();
            ImGui::SetScrollY(w, w->ScrollMax.y / 2);
        }));
        scroll_small.push_back(measure(small, per_round, PageScroller{}));
        PageScroller pages;
        scroll_large.push_back(measure(large, per_round, std::ref(pages)));
        deepest = std::max(deepest, pages.deepest);
    }
    const double b = median(base), t = median(top), m = median(middle);
    const double ss = median(scroll_small), sl = median(scroll_large);

    fmt::print("rows: 50 vs {}, median CPU time per frame (NewFrame to Render), {} rounds\n", rows,
               kRounds);
    fmt::print("  50 rows, top                      {:8.1f} us\n", b * 1e6);
    fmt::print("  {} rows, top                 {:8.1f} us   ratio {:.2f}  (target <= 1.2)\n", rows,
               t * 1e6, t / b);
    fmt::print("  {} rows, middle              {:8.1f} us   ratio {:.2f}\n", rows, m * 1e6, m / b);
    fmt::print("  50 rows, one page per frame       {:8.1f} us\n", ss * 1e6);
    fmt::print(
        "  {} rows, one page per frame  {:8.1f} us   ratio {:.2f} to 50 rows scrolling, "
        "{:.2f} to 50 rows still  (deepest row drawn {})\n",
        rows, sl * 1e6, sl / ss, sl / b, deepest);
    return 0;
}
