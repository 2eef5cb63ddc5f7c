#!/usr/bin/env bash
# The Windows program under Wine in a real window: usage: smoke_test.sh EXE ARTIFACT_DIR
# Needs DISPLAY (an Xvfb) and WINEPREFIX, which scripts/test-windows provide.
# The viewer scans a fixture tree named by LOCALAPPDATA, APPDATA and
# USERPROFILE. Each check prints "ok" or "FAIL"; the status is 0 only when all pass.
set -u
exe=$1
artifacts=$2
mkdir -p "$artifacts"
# shellcheck source-path=SCRIPTDIR source=../window/window_lib.sh
. "$(dirname "$0")/../window/window_lib.sh"
# shellcheck source-path=SCRIPTDIR source=wine_lib.sh
. "$(dirname "$0")/wine_lib.sh"
# Wine starts slowly and draws slowly: longer waits for the window and items.
viewer_tries=300 viewer_settle=2 item_tries=100

make_world
# One Chromium profile: discovery takes it by its "History" file; the empty
# database makes the reader warn, which the scan survives.
mkdir -p "$world/local/Google/Chrome/User Data/Default"
: >"$world/local/Google/Chrome/User Data/Default/History"
CORVANE_ITEM_RECTS=$world/item-rects.txt
launch=$(launch_line "$exe" "$world/local" "$world/tmp")
export WINEDEBUG=-all

start_wm
start_viewer wine cmd /c "$launch"
check "window found" test -n "$win"
[[ -n "$win" ]] || finish
check "title is Corvane Browser Viewer" has_title
check "inner size 1240 x 780" test "$(inner_size)" = 1240x780
import -window root "$artifacts/start.png"

status_strip() { shot "$world/win.png" && crop "$world/win.png" 1240 24 0 756 "$1"; }
# The filter card's row below the search: empty before a scan and after one
# that found nothing; the browsers of the found profiles are listed there.
list_area() { shot "$world/win.png" && crop "$world/win.png" 600 40 60 257 "$1"; }
status_strip "$artifacts/status-before.png"
list_area "$artifacts/list-before.png"
click_item scan_computer
strip_changed() {
  status_strip "$artifacts/status-after.png" || return 1
  differs "$artifacts/status-before.png" "$artifacts/status-after.png" 100
}
# Wine under load may take a while; the summary must come without more input.
scan_ends
check "scan summary shown after scanning the fixture tree" wait_until 40 0.5 strip_changed
import -window root "$artifacts/after-scan-computer.png"
list_area "$artifacts/list-after.png"
check "the fixture's profile is listed" differs "$artifacts/list-before.png" "$artifacts/list-after.png" 100
check "viewer still running" kill -0 "$vpid"

# The system's folder dialog opens with its title; cancelled, it changes nothing.
picker_title='Select a drive or folder to scan for browser data'
click_item scan_folder
picker=$(window_named "$picker_title" 100 0.2)
check "folder dialog opens with its title" test -n "$picker"
if [[ -n "$picker" ]]; then
  import -window root "$artifacts/picker.png"
  keys "$picker" Escape
  check "cancelled folder dialog closes" wait_until 50 0.2 no_window_named "$picker_title"
  check "viewer still running after the dialog" kill -0 "$vpid"
fi

close_viewer
check "exits with status 0 when closed" exits_zero 100
vpid=""
check "nothing on stderr starting with Error" bash -c "! grep -q '^Error' '$world/stderr'"
check "temporary folder left empty" empty_folder "$world/tmp"

# Closing during a scan stops it, with SQLite's connection open on the copy
# when the window closes in the query: nothing of the evidence stays in
# %TEMP%. The History holds 1,000,000 rows. Wine's process ends a little
# later than its window goes.
big=$world/local-big/Google/Chrome/User\ Data/Default
mkdir -p "$big"
big_history "$big/History" 1000000
history_bytes=$(stat -c %s "$big/History")
wine_viewer() { exec wine cmd /c "$(launch_line "$exe" "$world/local-big" "$1")"; }
close_limit_ms=2000 close_in_both_phases "$history_bytes" wine_viewer
finish
