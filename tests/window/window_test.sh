#!/usr/bin/env bash
# Runs the viewer in a real window and checks it from outside:
#   usage: window_test.sh VIEWER ARTIFACT_DIR WRITE_FIXTURE_TREE HEADLESS_RUN
# Screenshots go to ARTIFACT_DIR. Each check prints "ok" or "FAIL" and a
# closing "N passed, N failed" line; the exit status is 0 only when all pass.
set -u
viewer=$1
artifacts=$2
fixtures=$3
headless=$4
mkdir -p "$artifacts"
# shellcheck source-path=SCRIPTDIR source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"

if [[ -z "${CORVANE_IN_XVFB:-}" ]]; then
  # Without any display the runner cannot start: "Error: " and status 1.
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$viewer" 2>&1 >/dev/null); status=$?
  if [[ $status -eq 1 && "$err" == "Error: "* ]]; then echo "ok   no display: exit 1, '$err'"; passed=1
  else echo "FAIL no display: status $status, stderr '$err'"; failed=1; fi
  export CORVANE_PASSED=$passed CORVANE_FAILED=$failed
  run_in_xvfb "$0" "$viewer" "$artifacts" "$fixtures" "$headless"
fi
passed=${CORVANE_PASSED:-0}
failed=${CORVANE_FAILED:-0}

# A private world: no settings, no Documents folder yet; the profiles come
# below, once the configuration folder is set.
make_world scan-me
use_world_env
# The picker opens in the current folder rather than in "Recent", where a
# typed path cannot be picked.
export GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME=$world/config
mkdir -p "$world/config/glib-2.0/settings"
printf "[org/gtk/settings/file-chooser]\nstartup-mode='cwd'\n" >"$world/config/glib-2.0/settings/keyfile"
cd "$world"
# One Chrome and one Firefox profile where a scan of this Linux computer looks.
"$fixtures" "$world/config/google-chrome/Default" "$world/home/.mozilla/firefox/k3x9q2ab.default-release"

start_wm

# The viewer writes the rectangles of its named items here (see
# corvane-ui/src/theme/item_rects.h); click_item finds an item by name.
export CORVANE_ITEM_RECTS=$world/item-rects

has_min_hint() { xprop -id "$win" WM_NORMAL_HINTS | grep -q 'program specified minimum size: 900 by 560'; }
has_icon() {
  # _NET_WM_ICON starts with the image's width and height.
  local head
  head=$(xprop -id "$win" -notype 32c _NET_WM_ICON | head -c 200)
  [[ "$head" == "_NET_WM_ICON = 256, 256, "* ]]
}
size_is() { [[ "$(inner_size)" == "$1" ]]; }
not_below_min() {
  local s w h
  s=$(inner_size); w=${s%x*}; h=${s#*x}
  [[ $w -ge 900 && $h -ge 560 ]]
}

start_viewer "$viewer"
check "window found" test -n "$win"
[[ -n "$win" ]] || finish
check "title is Corvane Browser Viewer" has_title
check "inner size 1240 x 780" size_is 1240x780
check "declares minimum size 900 x 560" has_min_hint
check "carries a 256 x 256 icon" has_icon
import -window root "$artifacts/start.png"

# The window manager holds the window at its minimum size: once the window
# has taken in the size it was given, it is not below it.
xdo windowsize "$win" 600 400
wait_until 50 0.05 not size_is 1240x780
settle
check "cannot be made smaller than 900 x 560" not_below_min
xdo windowsize "$win" 1240 780
wait_until 50 0.05 size_is 1240x780
settle

# The same steps run headless first (headless_run), in the same environment
# but another Documents folder: its exports are what the window's must be.
USERPROFILE=$world/probe-home "$headless" >"$world/headless" 2>"$world/headless.err"
check "headless run of the same steps" test -s "$world/headless"
status_strip() { shot "$world/win.png" && crop "$world/win.png" 1240 24 0 756 "$1"; }

# The folder picker opens with its title; a cancelled picker changes nothing,
# and a picked folder starts a scan that ends on its own.
status_strip "$artifacts/status-before.png"
picker_title='Select a drive or folder to scan for browser data'
# The picker holds the window while it is open: the clicks that open it do
# not wait for the window to settle.
click_item scan_folder
picker=$(window_named "$picker_title")
check "folder picker opens with its title" test -n "$picker"
if [[ -n "$picker" ]]; then
  import -window root "$artifacts/picker.png"
  xdo windowfocus --sync "$picker" key Escape
  check "cancelled picker closes" wait_until 50 0.1 no_window_named "$picker_title"
  click_item scan_folder
  picker=$(window_named "$picker_title")
  [[ -n "$picker" ]] || finish
  # The picker is the toolkit's, and tells nothing of its state: its keys
  # keep short pauses for the location box to open, for the completion it
  # adds to the typed path (which Delete takes away) and for the Delete.
  xdo windowfocus --sync "$picker" key ctrl+l
  sleep 0.3
  xdo type --delay 20 "$world/scan-me"
  sleep 0.5
  xdo key Delete
  sleep 0.3
  xdo key Return
  check "picked folder closes the picker" wait_until 50 0.1 no_window_named "$picker_title"
  scan_ends
  quiet
  check "folder scan reports in the status bar" \
    becomes differs "$artifacts/status-before.png" "$artifacts/status-after-folder.png" status_strip
fi

# SCAN COMPUTER reads the fixture profiles; the summary replaces the status
# text without further input.
status_strip "$world/status-idle.png"
click_item scan_computer
check "the scan ends" scan_ends
quiet
check "scan summary shown after a single click" \
  becomes differs "$world/status-idle.png" "$artifacts/status-after-scan.png" status_strip
shot "$artifacts/scanned.png"
read -r -a rows < <(awk '$1 == "rows" { print $2, $3, $4, $5 }' "$world/headless")
echo "     fixture rows: history ${rows[0]:-?}, bookmarks ${rows[1]:-?}, downloads ${rows[2]:-?}, extensions ${rows[3]:-?}"
echo "     counts after search, time range and chip (headless): $(awk '$1 == "counts" { print $2 " / " $3 }' "$world/headless")"

# Search, time range and a browser chip narrow the counts row; Clear brings
# back exactly the row of before.
counts_strip "$artifacts/counts-all.png"
click search
type_in "example"
check "typing a search changes the counts row" \
  counts_become differs "$artifacts/counts-all.png" "$artifacts/counts-search.png"
click time_filter
shot "$artifacts/time-combo.png"
click time_last_30_days
check "a time range changes the counts row" \
  counts_become differs "$artifacts/counts-search.png" "$artifacts/counts-time.png"
click chip_Chrome
shot "$artifacts/filtered.png"
click clear
check "Clear restores the counts row" \
  counts_become same "$artifacts/counts-all.png" "$artifacts/counts-cleared.png"

# Every tab, and its export: each CSV file must be written (an export that
# writes nothing fails), start with its header, hold one line per row and
# have the same bytes as the headless run's export of the same table.
docs=$world/home/Documents
export_check() {  # export_check TAB FILE HEADER ROWS
  local file=$docs/$2
  check "$1: $2 written" wait_until 50 0.1 test -e "$file"
  check "$1: $2 starts with its header" test "$(head -n 1 "$file" 2>/dev/null)" == "$3"
  check "$1: $2 holds $4 rows" test "$(($(wc -l 2>/dev/null <"$file" || echo 0) - 1))" -eq "$4"
  check "$1: $2 matches the headless export" cmp -s "$file" "$world/probe-home/Documents/$2"
}
tabs=(history bookmarks downloads extensions)
headers=(
  "when_utc,when_local,browser,profile,title,url,visits"
  "added_utc,added_local,browser,profile,folder,name,url"
  "start_utc,start_local,browser,profile,filename,target_path,url,bytes,state,mime"
  "installed_utc,installed_local,browser,profile,id,name,version,enabled,description"
)
for i in 0 1 2 3; do
  t=${tabs[$i]}
  shot "$world/before-tab.png"
  click "tab_$t"
  shot "$artifacts/tab-$t.png"
  [[ $i -eq 0 ]] || check "tab $t shows another table" differs "$world/before-tab.png" "$artifacts/tab-$t.png"
  click export_csv
  export_check "$t" "corvane-browser-$t.csv" "${headers[$i]}" "${rows[$i]:-0}"
done
check "history export holds the Chrome visit" \
  grep -q ',Chrome,Default,Example Domain,https://example.org/,3$' "$docs/corvane-browser-history.csv"
# The side panel's EXPORT CSV exports the current tab too.
rm -f "$docs/corvane-browser-extensions.csv"
click side_export
point_at 700 500
export_check "side panel export" corvane-browser-extensions.csv "${headers[3]}" "${rows[3]:-0}"

# The whole window in both themes.
click tab_history
shot "$artifacts/full-dark.png"
click theme_switch
point_at 700 500
check "the theme switch changes the window" \
  becomes differs "$artifacts/full-dark.png" "$artifacts/full-light.png" shot
check "viewer still running" kill -0 "$vpid"

# Closing the window ends the process with status 0.
close_viewer
check "exits with status 0 when closed" exits_zero
check "nothing on stderr but toolkit notices" bash -c "! grep -q '^Error' '$world/stderr'"
check "temporary folder left empty" empty_folder "$world/tmp"

# Closing during a scan stops it: the window goes at once, the process ends
# soon after, and its private copy of the evidence is gone, whether the scan
# was copying the History or querying its copy when the window closed. The
# History holds 1,000,000 rows, so that its copy and read take a while.
mkdir -p "$world/config2"
profile="$world/config2/google-chrome/Default"
mkdir -p "$profile"
big_history "$profile/History" 1000000
history_bytes=$(stat -c %s "$profile/History")
linux_viewer() { XDG_CONFIG_HOME=$world/config2 TMPDIR=$1 exec "$viewer"; }
close_in_both_phases "$history_bytes" linux_viewer

# A window that another client destroys is a close, idle or mid-scan; and a
# display that goes away mid-scan ends the process (Xlib's handler exits)
# with its copies removed all the same.
ends_after() {  # ends_after TRIES: the viewer has ended within TRIES tenths of a second
  local i
  for ((i = 0; i < $1; i++)); do kill -0 "$vpid" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}
tmp=$world/tmp-destroyed
mkdir -p "$tmp"
start_viewer linux_viewer "$tmp"
xdo windowclose "$win"
check "destroyed while idle: the process ends" ends_after 30
kill "$vpid" 2>/dev/null  # one that did not end must not hold the test
check "destroyed while idle: exits with status 0" exits_zero
check "destroyed while idle: no assertion" bash -c "! grep -q 'Assertion' '$world/stderr'"
start_viewer linux_viewer "$tmp"
check "destroyed mid-scan: window found" test -n "$win"
click_item scan_computer
check "destroyed mid-scan: the scan copies the History" wait_until 4000 0.005 copying
xdo windowclose "$win"
check "destroyed mid-scan: the process ends" ends_after 30
kill "$vpid" 2>/dev/null
check "destroyed mid-scan: exits with status 0" exits_zero
vpid=""
check "destroyed mid-scan: no assertion" bash -c "! grep -q 'Assertion' '$world/stderr'"
check "destroyed mid-scan: the temporary folder is left empty" empty_folder "$tmp"

tmp=$world/tmp-display
mkdir -p "$tmp"
own_display=:$((200 + RANDOM % 500))
Xvfb "$own_display" -screen 0 1400x900x24 >/dev/null 2>&1 &
xvfb=$!
wait_until 100 0.05 xprop -display "$own_display" -root _NET_WM_NAME >/dev/null 2>&1
outer_display=$DISPLAY
export DISPLAY=$own_display
start_viewer linux_viewer "$tmp"
check "display lost: window found" test -n "$win"
click_item scan_computer
check "display lost: the scan copies the History" wait_until 4000 0.005 copying
kill "$xvfb"
check "display lost: the process ends" ends_after 50
kill "$vpid" 2>/dev/null
wait "$vpid"
vpid=""
export DISPLAY=$outer_display
check "display lost: the temporary folder is left empty" empty_folder "$tmp"

finish
