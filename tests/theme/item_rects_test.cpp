// Named item rectangles: the file a real-window test reads to find an item.
#include "theme/item_rects.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "support/fixtures.h"
#include "support/harness.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

// The file's identity (POSIX: inode; Windows: volume serial and file
// index), which a rename over it changes and a rewrite in place does not.
std::uint64_t inode(const fs::path& p) {
    const TreeState state = snapshot_tree(p);
    return state.empty() ? 0 : state.begin()->second.inode;
}

TEST(ItemRectLog, WritesAWholeFileOnlyWhenTheSetChanges) {
    TempTree t;
    const fs::path file = t / "rects";
    ItemRectLog log(file);

    // The first frame is written even when it names nothing: a reader can
    // tell "running, no such item" from "not started".
    EXPECT_TRUE(log.end_frame());
    EXPECT_EQ(read_file(file), "");

    log.note("scan_folder", {300, 20, 180, 30});
    log.note("scan_computer", {16, 20, 200, 30});
    log.note("scan_computer", {16, 21, 200, 30});  // drawn twice: the last one counts
    EXPECT_TRUE(log.end_frame());
    EXPECT_EQ(read_file(file), "scan_computer 16 21 200 30\nscan_folder 300 20 180 30\n");
    const std::uint64_t first = inode(file);

    log.note("scan_computer", {16, 21, 200, 30});
    log.note("scan_folder", {300, 20, 180, 30});
    EXPECT_FALSE(log.end_frame());
    EXPECT_EQ(inode(file), first);  // not rewritten

    log.note("scan_computer", {16, 21, 200, 30});
    EXPECT_TRUE(log.end_frame());  // an item gone is a change
    EXPECT_EQ(read_file(file), "scan_computer 16 21 200 30\n");
    // Written beside the old file and renamed over it; nothing else stays.
    EXPECT_NE(inode(file), first);
    EXPECT_EQ(folder_names(t.root()), std::vector<std::string>{"rects"});
}

// Once the runner reports frames on screen, the file tells of the frame on
// screen: its facts lead, and the items of a frame wait until it is shown.
TEST(ItemRectLog, TellsOfTheFrameOnScreen) {
    TempTree t;
    const fs::path file = t / "rects";
    ItemRectLog log(file);
    log.note("scan_computer", {16, 21, 200, 30});
    EXPECT_TRUE(log.end_frame());
    EXPECT_TRUE(log.frame_shown({-1, -1, false}));
    EXPECT_EQ(read_file(file), "@shown -1 -1 0\nscan_computer 16 21 200 30\n");
    EXPECT_FALSE(log.frame_shown({-1, -1, false}));

    EXPECT_TRUE(log.frame_shown({115, 36, false}));  // the pointer came in
    EXPECT_TRUE(log.frame_shown({115, 36, true}));   // and what it changed is drawn
    EXPECT_EQ(read_file(file), "@shown 115 36 1\nscan_computer 16 21 200 30\n");

    log.note("scan_folder", {300, 20, 180, 30});
    EXPECT_FALSE(log.end_frame());  // not on screen yet
    EXPECT_EQ(read_file(file), "@shown 115 36 1\nscan_computer 16 21 200 30\n");
    EXPECT_TRUE(log.frame_shown({115, 36, true}));
    EXPECT_EQ(read_file(file), "@shown 115 36 1\nscan_folder 300 20 180 30\n");
    log.note("scan_folder", {300, 20, 180, 30});
    log.end_frame();
    EXPECT_FALSE(log.frame_shown({115, 36, true}));  // nothing changed
}

TEST(ItemRectLog, AFailedWriteIsTriedAgain) {
    TempTree t;
    const fs::path file = t / "later" / "rects";
    ItemRectLog log(file);
    log.note("a", {1, 2, 3, 4});
    EXPECT_FALSE(log.end_frame());
    fs::create_directory(t / "later");
    log.note("a", {1, 2, 3, 4});
    EXPECT_TRUE(log.end_frame());
    EXPECT_EQ(read_file(file), "a 1 2 3 4\n");
}

// In a frame: the noted rectangle is the one ImGui laid the item out in.
TEST(ItemRects, HookedContextWritesTheFramesNamedItems) {
    TempTree t;
    const fs::path file = t / "rects";
    ScopedEnv env(ITEM_RECTS_ENV, file.string());
    Harness h;
    enable_item_rects(h.context());
    ImRect button;
    h.frame([&] {
        ImGui::SetNextWindowPos(ImVec2(40, 50));
        ImGui::Begin("panel", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::Button("Scan", ImVec2(120, 30));
        note_item_rect("scan");
        button = last_item_rect();
        ImGui::Button("not named");
        ImGui::End();
    });
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(read_file(file),
              item_rects_text({{"scan", {int(button.Min.x), int(button.Min.y), 120, 30}}}));
    EXPECT_GE(button.Min.x, 40.f);
    EXPECT_GE(button.Min.y, 50.f);
}

TEST(ItemRects, UnsetWritesNothing) {
    TempTree t;
    ScopedEnv env(ITEM_RECTS_ENV, std::nullopt);
    Harness h;
    enable_item_rects(h.context());
    h.frame([&] {
        ImGui::Begin("panel");
        ImGui::Button("Scan");
        note_item_rect("scan");
        ImGui::End();
    });
    EXPECT_TRUE(folder_names(t.root()).empty());
}

}  // namespace
}  // namespace corvane
