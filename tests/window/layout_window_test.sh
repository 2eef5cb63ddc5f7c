#!/usr/bin/env bash
# The main window's layout in a real window, measured from the rectangles
# of its named items: the tab bar's place under the scan row and nothing
# moving while the scan's progress shows beside it, a short table's card as
# tall as its rows, a drag that scrolls a table's body and clicks nothing,
# the display-timezone list beside its picker (a second click on the picker
# closes it and leaves settings.ini alone), and the exact columns at their
# widths in the narrowest window with the side panel pinned.
#   usage: layout_window_test.sh VIEWER MAKE_HISTORY_FIXTURE WRITE_FIXTURE_TREE ARTIFACT_DIR
# Screenshots go to ARTIFACT_DIR. Each check prints "ok" or "FAIL" and a
# closing "N passed, N failed" line; the exit status is 0 only when all pass.
set -u
viewer=$1
make_history=$2
write_profiles=$3
artifacts=$4
mkdir -p "$artifacts"

# shellcheck source-path=SCRIPTDIR source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"
run_in_xvfb "$0" "$@"

enter_world bin

# Four large Chrome profiles, so that the progress block shows for a good
# while; an Edge and a Firefox profile with five bookmarks between them.
for p in Default "Profile 1" "Profile 2" "Profile 3"; do
  "$make_history" "$world/home/.config/google-chrome/$p" 30000
done
"$write_profiles" "$world/home/.config/microsoft-edge/Default" \
  "$world/home/.mozilla/firefox/k3x9q2ab.default-release"

# A stand-in opener that records any call: a drag must open nothing.
cat >"$world/bin/xdg-open" <<STANDIN
#!/bin/sh
echo "\$@" >>"$world/opened.log"
STANDIN
chmod 755 "$world/bin/xdg-open"
export PATH=$world/bin:$PATH

# snap: one frame's rectangles, so that every value read from it belongs
# to the same frame. at NAME FIELD: field 2 x, 3 y, 4 width, 5 height of
# NAME in it; fails when NAME is not there.
snap() { cp "$CORVANE_ITEM_RECTS" "$world/snap" 2>/dev/null; }
at() { awk -v n="$1" -v f="$2" '$1 == n { print $f; found = 1; exit } END { exit !found }' "$world/snap"; }
in_snap() { grep -q "^$1 " "$world/snap"; }
equal() { [[ "$1" == "$2" ]] || { echo "     $3: $1, want $2" >&2; return 1; }; }

# The tops of what follows the scan row: the tab bar and the search box
# (above the browser chips, which come with the first rows), the counts
# row and the table card (below them).
above_chips=(tab_history tab_extensions search)
below_chips=(export_csv table_card)
tops() {
  local n out=""
  for n in "$@"; do out+="$(at "$n" 3) "; done
  echo "$out"
}
appears() { item_rect "$1" >/dev/null; }  # appears NAME: drawn within five seconds
tab_gap() { echo $(($(at tab_history 3) - $(at scan_computer 3) - $(at scan_computer 5))); }

start_wm
start_viewer "$viewer"
check "window found" test -n "$win"
[[ -n "$win" ]] || finish
settings=$APPDATA/Corvane/settings.ini

drawn_all() { snap && for n in "$@"; do in_snap "$n" || return 1; done; }
check "the first frame is drawn" wait_until 100 0.1 drawn_all scan_computer table_card "${above_chips[@]}"
check "the tab bar is 14 points under the scan row" equal "$(tab_gap)" 14 "gap"
tops_before=$(tops "${above_chips[@]}")

# While the scan runs with its progress block, nothing below the row moves:
# the first frame with the block is compared with the frame before the
# scan, the last one with the frame after it (the same chips by then).
click_item scan_computer
first_progress=""
for ((i = 0; i < 600; i++)); do
  snap
  if in_snap scan_progress; then
    if [[ -z "$first_progress" ]]; then
      first_progress=1
      cp "$world/snap" "$world/first-progress"
      shot "$artifacts/layout-progress.png"
    fi
    cp "$world/snap" "$world/last-progress"
  elif [[ -n "$first_progress" ]]; then
    break
  fi
  sleep 0.02
done
check "the progress block shows while the scan runs" test -n "$first_progress"
check "the scan ends" scan_ends
quiet
snap
cp "$world/snap" "$world/after"
tops_after=$(tops "${above_chips[@]}" "${below_chips[@]}")
if [[ -n "$first_progress" ]]; then
  cp "$world/first-progress" "$world/snap"
  check "the tab bar and search box stay in place when the block appears" \
    equal "$(tops "${above_chips[@]}")" "$tops_before" "tops"
  check "the tab bar stays 14 points under the scan row" equal "$(tab_gap)" 14 "gap"
  cp "$world/last-progress" "$world/snap"
  check "nothing below the scan row moves when the block goes" \
    equal "$(tops "${above_chips[@]}" "${below_chips[@]}")" "$tops_after" "tops"
fi
cp "$world/after" "$world/snap"
check "the tab bar is 14 points under the scan row after the scan" equal "$(tab_gap)" 14 "gap"

# Five bookmarks: the card holds the header, five 26-point rows and its
# 12-point margins, and no more.
click tab_bookmarks
snap
shot "$artifacts/layout-bookmarks.png"
check "a 5-row table is as tall as its rows" equal "$(at table_area 5)" $((22 + 5 * 26)) "table"
check "its card is as tall as the table and its margins" \
  equal "$(at table_card 5)" $((22 + 5 * 26 + 2 * 12)) "card"

# Dragging the body upwards scrolls it, from a URL cell, opening nothing.
click tab_history
# Each step waits until the window has taken it in, so that the drag is
# seen as a hand's is, move by move.
read -r x y _ h <<<"$(item_rect history_table_link_8)"
x=$((x + 20)) y=$((y + h / 2))
point_at $x $y
xdo mousedown 1
settle
for ((i = 1; i <= 10; i++)); do point_at $x $((y - 20 * i)); done
xdo mouseup 1
settle
openers_done
snap
shot "$artifacts/layout-dragged.png"
check "the drag scrolled the first rows out of view" bash -c "! grep -q '^history_table_link_[0-4] ' '$world/snap'"
check "rows further down came into view" in_snap history_table_link_20
check "and nothing was opened" test ! -e "$world/opened.log"

# The timezone list opens beside its picker, never over it.
click side_about
check "ABOUT opens the About window" appears about_close
before=$(cat "$settings" 2>/dev/null || echo "<missing>")
click tz_combo
snap
shot "$artifacts/layout-timezone-list.png"
check "the timezone list opens" bash -c "grep -q '^tz_row_' '$world/snap'"
read -r _ cy _ ch <<<"$(item_rect tz_combo)"
over=$(awk -v t="$cy" -v b=$((cy + ch)) '$1 ~ /^tz_row_/ && $3 < b && $3 + $5 > t { print $1 }' "$world/snap")
check "no row of the list lies over the picker" test -z "$over"
# A row cut by the list's scrolling edge still has its whole rectangle.
offscreen=$(awk '$1 ~ /^tz_row_/ && ($3 < 0 || $3 >= 780) { print $1 }' "$world/snap")
check "the list stays in the window" test -z "$offscreen"
click tz_combo
snap
check "a second click on the picker closes the list" bash -c "! grep -q '^tz_row_' '$world/snap'"
check "and leaves settings.ini unchanged" \
  test "$(cat "$settings" 2>/dev/null || echo "<missing>")" == "$before"
click about_close

# The narrowest window with the side panel pinned: the exact columns keep
# their widths and VISITS is wholly in view; the URL column gave way.
click side_pin
xdo windowsize "$win" 900 780
visits_is_60() { snap && [[ "$(at history_table_column_5 4 2>/dev/null)" == 60 ]]; }
wait_until 30 0.1 test "$(inner_size)" == 900x780
check "VISITS is 60 points wide at 900 points with the side panel pinned" wait_until 30 0.1 visits_is_60
snap
shot "$artifacts/layout-narrow.png"
check "WHEN, BROWSER and PROFILE keep 160, 80 and 110" \
  equal "$(at history_table_column_0 4) $(at history_table_column_1 4) $(at history_table_column_2 4)" \
  "160 80 110" "widths"
check "VISITS ends inside the table" \
  test $(($(at history_table_column_5 2) + 60)) -le $(($(at table_area 2) + $(at table_area 4)))
cp "$CORVANE_ITEM_RECTS" "$artifacts/item-rects.txt"
check "viewer still running" kill -0 "$vpid"
finish
