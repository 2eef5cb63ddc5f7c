#!/usr/bin/env bash
# Texts of every script in a real window, at twice the display scale, and a
# key tapped while a long frame is drawn.
#   usage: glyph_window_test.sh VIEWER MAKE_GLYPH_FIXTURE MAKE_HISTORY_FIXTURE ARTIFACT_DIR
# 1. A profile whose titles and URLs each hold one character sample: each
#    sample's title and URL cells differ from those of U+FFFD, the glyph a
#    missing character gets (so each is drawn from a real glyph), except the
#    character beyond 16 bits, which the toolkit draws as that glyph; the CSV
#    export holds every sample whole.
# 2. With Xft.dpi 192 the window is 2480 x 1560 pixels and its items twice
#    their size.
# 3. With 1,000,000 rows, a BackSpace tapped while the frame refilters them
#    (after a typed "q") reaches the search box: the filter's Clear button
#    goes away.
set -u
viewer=$1
make_glyphs=$2
make_history=$3
artifacts=$4
mkdir -p "$artifacts"

# shellcheck source-path=SCRIPTDIR source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"
# shellcheck source-path=SCRIPTDIR source=glyph_cells.sh
. "$(dirname "$0")/glyph_cells.sh"
# Room for the window at twice the scale.
xvfb_screen=2600x1700x24
run_in_xvfb "$0" "$@"

enter_world home2

samples=$world/samples
"$make_glyphs" "$world/home/.config/google-chrome/Default" >"$samples"
start_wm
start_viewer "$viewer"
check "window found" test -n "$win"
[[ -n "$win" ]] || finish

click_item scan_computer
check "the scan ends" scan_ends
wait_until 50 0.1 drawn history_table_link_0
glyph_shots "$artifacts"
check_glyph_cells "$samples" "$artifacts"

csv=$world/home/Documents/corvane-browser-history.csv
click export_csv
wait_until 50 0.1 test -s "$csv"
check_export_whole "$samples" "$csv"

# The sizes at scale 1, then at 2 (GLFW reads Xft.dpi when it starts).
sizes_at_1=$(for n in scan_computer theme_switch search; do item_rect $n; done)
close_viewer
check "the viewer closes" exits_zero
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"
start_viewer "$viewer"
check "window found at Xft.dpi 192" test -n "$win"
[[ -n "$win" ]] || finish
check "the window is 2480 x 1560 pixels" test "$(inner_size)" == "2480x1560"
shot "$artifacts/scale-2.png"
doubled() {
  local at2
  at2=$(for n in scan_computer theme_switch search; do item_rect $n; done)
  paste <(echo "$sizes_at_1") <(echo "$at2") | awk '
    # Text baked at twice the pixels measures a little differently (hinting):
    # a few points of slack.
    { for (i = 1; i <= 4; i++) { d = $(i + 4) - 2 * $i; if (d < 0) d = -d; if (d > 4 + 0.03 * 2 * $i) bad = 1 } }
    END { exit bad }'
}
check "every item is twice its size and place" doubled
close_viewer
check "the viewer closes at scale 2" exits_zero
xprop -root -remove RESOURCE_MANAGER

# A million rows: every edit of the search refilters them all.
"$make_history" "$world/home2/.config/google-chrome/Default" 1000000
export HOME=$world/home2 USERPROFILE=$world/home2
start_viewer "$viewer"
check "window found with a million rows" test -n "$win"
cat "$world/stderr" >&2
[[ -n "$win" ]] || finish
click_item scan_computer
check "the million-row scan ends" scan_ends
check "the million rows are listed" wait_until 50 0.1 drawn history_table_link_0
click search
for i in 1 2 3; do
  xdo type q
  check "q $i shows the filter's Clear" wait_until 50 0.1 drawn clear
  # Tapped while the frame that refilters for "q" is still running.
  xdo key BackSpace
  check "BackSpace tap $i during a long frame reaches the search box" wait_until 100 0.1 not_drawn clear
done
check "viewer still running" kill -0 "$vpid"
finish
