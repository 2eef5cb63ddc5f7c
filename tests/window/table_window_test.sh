#!/usr/bin/env bash
# The History table in a real window: a scan of a fixture profile fills it,
# scrolling reaches its last row, and a click on that row's URL starts the
# desktop's opener with exactly that URL (a recording stand-in found first
# in PATH; the program is not told about it). Then, in a second run, "Today"
# with a display zone picked far from the system's keeps exactly the rows
# whose date in that zone is today.
#   usage: table_window_test.sh VIEWER MAKE_HISTORY_FIXTURE ARTIFACT_DIR
# Screenshots go to ARTIFACT_DIR. Each check prints "ok" or "FAIL" and a
# closing "N passed, N failed" line; the exit status is 0 only when all pass.
set -u
viewer=$1
make_fixture=$2
artifacts=$3
mkdir -p "$artifacts"

# shellcheck source-path=SCRIPTDIR source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"
run_in_xvfb "$0" "$@"

# The viewer writes the rectangles of its named items (see
# corvane-ui/src/theme/item_rects.h): the scan button, and the table's
# header cells and link cells by column and list position.
enter_world bin

# 120 visits in Chrome's Default profile; newest first, the table ends with row 0.
rows=120
"$make_fixture" "$world/home/.config/google-chrome/Default" $rows
last_url='https://row-0.example/page?n=0&q=%s#top'

# The stand-in opener: one line per argument, then "end", per call.
cat >"$world/bin/xdg-open" <<STANDIN
#!/bin/sh
{ echo "call \$#"; for a in "\$@"; do printf 'arg=%s\n' "\$a"; done; echo end; } >>"$world/opened.log"
STANDIN
chmod 755 "$world/bin/xdg-open"
export PATH=$world/bin:$PATH

start_wm
start_viewer "$viewer"
check "window found" test -n "$win"
[[ -n "$win" ]] || finish

# The link colour of the dark theme; its bounding box on screen is where
# the URL cells are (WxH+X+Y), found from the window's own pixels.
link_box() { convert "$1" -fuzz 12% -fill black +opaque '#4A7AFF' -format '%@' info:; }
has_links() { local b; b=$(link_box "$1"); [[ "$b" =~ ^[0-9]+x[0-9]+\+[0-9]+\+[0-9]+$ && ${b%%x*} -gt 50 ]]; }

click_item scan_computer
# The header's place is read once the scan has ended: while it runs, the
# progress block and the rows still arriving can move it.
check "the scan ends" scan_ends
check "the History table shows its first row after the scan" item_rect history_table_link_0
shot "$artifacts/table-top.png"
header_before=$(item_rect history_table_header_0)
check "its URLs are drawn in the link colour" has_links "$artifacts/table-top.png"

# Scroll the body to its end with the wheel, over the middle of the table.
read -r x y w h <<<"$(item_rect history_table_link_5)"
xdo mousemove --window "$win" $((x + 10)) $((y + h / 2))
xdo click --repeat 150 --delay 10 5
settle
shot "$artifacts/table-end.png"
last=$((rows - 1))
check "scrolling reaches the last row" item_rect history_table_link_$last
check "the first row has scrolled out of view" bash -c "! grep -q '^history_table_link_0 ' '$CORVANE_ITEM_RECTS'"
check "the header row stays in place" test "$(item_rect history_table_header_0)" == "$header_before"

# A secondary click on the last row's URL opens nothing; a primary click
# opens exactly its URL, once (openers_done: every opener it started has
# written its calls).
click history_table_link_$last 3
openers_done
check "a secondary click opens nothing" test ! -e "$world/opened.log"
click history_table_link_$last
openers_done
cp "$world/opened.log" "$artifacts/opened.log" 2>/dev/null
expected=$(printf 'call 1\narg=%s\nend' "$last_url")
check "the click starts the opener once with exactly the last row's URL" \
  test "$(cat "$world/opened.log" 2>/dev/null)" == "$expected"
cp "$CORVANE_ITEM_RECTS" "$artifacts/item-rects.txt"
check "viewer still running" kill -0 "$vpid"
close_viewer
check "the viewer closes" exits_zero
vpid=""

# "Today" in a picked zone. The system zone is UTC; the zone picked is Los
# Angeles, or New York when Los Angeles is within ten minutes of its
# midnight (so that the day there cannot turn while the test runs). Visits
# two minutes before and after that zone's last midnight, and one a minute
# ago: the first is yesterday there, the other two today. Under UTC's
# midnight, hours away, "Today" would keep all three or only the last.
export TZ=UTC HOME=$world/home2 USERPROFILE=$world/home2
zone=America/Los_Angeles zone_row=2
minute_of_day() { echo $((10#$(TZ=$1 date +%H) * 60 + 10#$(TZ=$1 date +%M))); }
m=$(minute_of_day $zone)
((m < 10 || m > 24 * 60 - 10)) && zone=America/New_York zone_row=6
today=$(TZ=$zone date +%F)
now=$(date +%s)
midnight=$(TZ=$zone date -d "$today 00:00" +%s)
chrome_time() { echo $((($1 + 11644473600) * 1000000)); }
profile=$world/home2/.config/google-chrome/Default
"$make_fixture" "$profile" 0
sqlite3 "$profile/History" "INSERT INTO urls(id, url, title, visit_count, typed_count, last_visit_time, hidden) VALUES
  (1, 'https://before-midnight.example/', 'Before', 1, 0, $(chrome_time $((midnight - 120))), 0),
  (2, 'https://after-midnight.example/', 'After', 1, 0, $(chrome_time $((midnight + 120))), 0),
  (3, 'https://a-minute-ago.example/', 'Recent', 1, 0, $(chrome_time $((now - 60))), 0);"
echo "     zone $zone, today there $today, its midnight $(date -d @"$midnight" '+%F %T') UTC"

start_viewer "$viewer"
check "zone run: window found" test -n "$win"
[[ -n "$win" ]] || finish
rows_drawn() { grep -c '^history_table_link_' "$CORVANE_ITEM_RECTS"; }
click_item scan_computer
check "zone run: the scan ends" scan_ends
quiet
check "zone run: all three visits are listed" test "$(rows_drawn)" -eq 3
click time_filter
click time_today
click side_about
click tz_combo
click tz_row_$zone_row
check "zone run: the pick is written to settings.ini" \
  grep -qx "display_timezone=$zone" "$APPDATA/Corvane/settings.ini"
click about_close
shot "$artifacts/today-in-zone.png"
check "zone run: Today in $zone lists two visits" test "$(rows_drawn)" -eq 2
csv=$world/home2/Documents/corvane-browser-history.csv
click export_csv
check "zone run: the export is written" wait_until 50 0.1 test -s "$csv"
cp "$csv" "$artifacts/today-in-zone.csv" 2>/dev/null
check "zone run: exactly the visits after the zone's midnight are exported" \
  test "$(tail -n +2 "$csv" | cut -d, -f6 | sort | tr '\n' ' ')" == \
  "https://a-minute-ago.example/ https://after-midnight.example/ "
check "zone run: each shows today's date in $zone" \
  test "$(tail -n +2 "$csv" | cut -d, -f2 | cut -c1-10 | sort -u)" == "$today"
check "zone run: viewer still running" kill -0 "$vpid"
finish
