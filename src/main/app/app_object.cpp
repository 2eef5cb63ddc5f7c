#include "main/app/app_object.h"

#include "about/timezone_choices.h"
#include "main/app/frame.h"
#include "main/model/display_zone.h"
#include "main/model/scan_session.h"
#include "platform/url_opener.h"
#include "theme/app_icon.h"
#include "theme/fonts.h"
#include "theme/item_rects.h"
#include "theme/theme.h"

namespace corvane {
namespace {

class ViewerAppObject final : public App {
  public:
    explicit ViewerAppObject(ViewerApp app) : app_(std::move(app)) {}
    // The window has closed (the runner hides it first): a scan still
    // running is stopped, so that its connections close and its copies of
    // the evidence are removed before the process ends.
    ~ViewerAppObject() override { stop_scan(app_, kScanStopWait); }
    void update(UiContext& ui) override { update_viewer(app_, ui); }
    // The glyphs the last frame asked for, and the display's scale.
    void between_frames(UiContext& ui) override { refresh_font_atlas(ui.imgui); }
    void save(KeyValueStorage* storage) override { save_viewer_app(app_, storage); }
    // Real-window tests wait for what the window shows (theme/item_rects.h).
    void frame_shown(const FrameShown& s) override {
        note_frame_shown({s.pointer_x, s.pointer_y, s.settled});
    }

  private:
    ViewerApp app_;
};

}  // namespace

WindowOptions viewer_window_options() {
    WindowOptions options;
    options.title = APP_NAME;
    options.inner_width = 1240;
    options.inner_height = 780;
    options.min_width = 900;
    options.min_height = 560;
    IconImage icon = render_app_icon();
    options.icon_width = icon.width;
    options.icon_height = icon.height;
    options.icon_rgba = std::move(icon.rgba);
    return options;
}

ViewerApp new_viewer_app(CreationContext& creation) {
    bool light = load_theme_choice(creation.storage);
    install_fonts(creation.ui.imgui);
    apply_theme(creation.ui.imgui, light);
    AboutState about = new_about_state();
    // The product page opens like the tables' links: no shell, no waiting.
    about.open_url = [](const std::string& url) { (void)open_url(url); };
    ViewerApp app;
    app.light_theme = light;
    // The tables and the CSV export show times in the zone the About
    // window's picker shows, from the first frame on; the frame applies
    // every later pick (act_on_frame).
    app.display_zone = open_display_zone(effective_display_timezone(about.settings));
    app.about = std::move(about);
    return app;
}

void save_viewer_app(const ViewerApp& app, KeyValueStorage* storage) {
    save_theme_choice(storage, app.light_theme);
}

std::unique_ptr<App> make_app_object(CreationContext& creation) {
    // Real-window tests find the items they click by name; a no-op unless
    // their environment variable is set.
    enable_item_rects(creation.ui.imgui);
    return std::make_unique<ViewerAppObject>(new_viewer_app(creation));
}

}  // namespace corvane
