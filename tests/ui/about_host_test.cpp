// The About window in the viewer: the install taken in every frame, the
// window drawn while open, and the picked zone driving the times the tables
// and the CSV export show.
#include <gtest/gtest.h>

#include <fstream>

#include "main/app/app_object.h"
#include "main/app/frame.h"
#include "main/model/csv_text.h"
#include "main/model/display_zone.h"
#include "main/model/time_text.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "support/local_zone.h"
#include "support/profile_test.h"
#include "support/scoped_tz.h"
#include "support/temp_tree.h"
#include "theme/item_rects.h"

namespace corvane {
namespace {

// Points APPDATA and the item-rects variable at fresh temporary folders, so each test's settings
// and recorded item rectangles stay separate, and fixes the local zone to New York.
class AboutHost : public ::testing::Test {
  protected:
    // The environment members use appdata_ and rects_dir_, which are declared earlier and so are
    // already constructed here.
    AboutHost()
        : env_appdata_("APPDATA", appdata_.path().string()),
          env_rects_(ITEM_RECTS_ENV, (rects_dir_.path() / "rects.txt").string()) {}

    // The Corvane folder is created first because the ofstream cannot create directories.
    void write_settings(const std::string& text) {
        std::filesystem::create_directories(appdata_.path() / "Corvane");
        std::ofstream(appdata_.path() / "Corvane" / "settings.ini") << text;
    }
    // Fonts are built and rectangle recording enabled after the app exists, so every later frame
    // writes the rects file.
    ViewerApp start() {
        CreationContext creation{h_.ui(), nullptr};
        ViewerApp app = new_viewer_app(creation);
        h_.build_fonts();
        enable_item_rects(h_.context());
        return app;
    }
    void frame(ViewerApp& app) {
        h_.frame([&] { update_viewer(app, h_.ui()); });
    }
    // Returns the centre of the first matching line in the last recorded frame: a rect at 10, 20
    // sized 100 by 30 gives 60, 35. A miss records a failure and returns an off-screen point.
    ImVec2 centre(const std::string& name) {
        std::ifstream in(rects_dir_.path() / "rects.txt");
        std::string n;
        ItemRect r;
        while (in >> n >> r.x >> r.y >> r.width >> r.height)
            if (n == name) return ImVec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        ADD_FAILURE() << name << " was not drawn";
        return ImVec2(-100, -100);
    }
    // The extra frame draws the click's result and rewrites the rects file for the next lookup.
    void click(ViewerApp& app, const std::string& name) {
        h_.click(centre(name), [&] { update_viewer(app, h_.ui()); });
        frame(app);
    }

    test::TempTree appdata_, rects_dir_;
    test::ScopedEnv env_appdata_, env_rects_;
    test::Harness h_{1240.f, 1400.f};
    ScopedTz tz_{"America/New_York"};
};

// Midnight UTC: 19:00 the evening before in New York (UTC-5), 09:00 in Tokyo (UTC+9), 02:00 in
// Helsinki (UTC+2).
const UtcDateTime kNewYear = utc(2024, 1, 1);

TEST_F(AboutHost, InstallOutcomeIsTakenWhileTheWindowIsClosed) {
    ViewerApp app = start();
    // The outcome is queued before any frame, so one frame with the window closed must take it,
    // clear downloading and drop the receiver.
    auto [tx, rx] = make_channel<Outcome>();
    app.about.install_rx.emplace(std::move(rx));
    app.about.downloading = true;
    ASSERT_TRUE(tx.send(Outcome::Failure));
    frame(app);
    EXPECT_FALSE(app.about.open);
    EXPECT_EQ(app.about.install_result, Outcome::Failure);
    EXPECT_FALSE(app.about.downloading);
    EXPECT_FALSE(app.about.install_rx);
}

// The system zone is New York here.
TEST_F(AboutHost, StoredZoneAppliesFromTheStart) {
    SKIP_UNLESS_TZ_MOVES_LOCAL_ZONE();
    struct Case {
        const char* settings;
        const char* local;
    } cases[] = {
        {"", "2023-12-31 19:00:00"},  // no file: the system's zone
        {"display_timezone=\n", "2023-12-31 19:00:00"},
        {"display_timezone=Asia/Tokyo\n", "2024-01-01 09:00:00"},
        {"display_timezone=UTC\n", "2024-01-01 00:00:00"},
        // An id the picker does not offer shows as "UTC" there, and applies as UTC.
        {"display_timezone=Europe/Berlin\n", "2024-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        // The file-less case comes first, because a file written by a later case stays in the
        // shared folder. Settings are written before start so the new app reads them.
        if (*c.settings) write_settings(c.settings);
        ViewerApp app = start();
        EXPECT_EQ(zone_time_text(kNewYear, app.display_zone), c.local) << c.settings;
        // The CSV time stays UTC whatever zone is picked.
        EXPECT_EQ(csv_utc_time_text(kNewYear), "2024-01-01T00:00:00+00:00");
    }
}

TEST_F(AboutHost, APickInTheWindowChangesTheDisplayedTimes) {
    SKIP_UNLESS_TZ_MOVES_LOCAL_ZONE();
    write_settings("display_timezone=Asia/Tokyo\n");
    ViewerApp app = start();
    app.about.open = true;
    // A few frames let the opened window lay out and record its combo's rectangle before it is
    // clicked.
    for (int i = 0; i < 3; ++i) frame(app);
    click(app, "tz_combo");
    click(app, "tz_row_1");  // System local
    EXPECT_EQ(zone_time_text(kNewYear, app.display_zone), "2023-12-31 19:00:00");
    click(app, "tz_combo");
    click(app, "tz_row_11");  // Helsinki
    EXPECT_EQ(zone_time_text(kNewYear, app.display_zone), "2024-01-01 02:00:00");

    click(app, "about_close");
    EXPECT_FALSE(app.about.open);
}

}  // namespace
}  // namespace corvane
