#!/usr/bin/env bash
# Runs the viewer in a real window and checks it from outside:
#   usage: window_test.sh VIEWER ARTIFACT_DIR
# Screenshots go to ARTIFACT_DIR. Each check prints "ok" or "FAIL" and a
# closing "N passed, N failed" line; the exit status is 0 only when all pass.
set -u
viewer=$1
artifacts=$2
mkdir -p "$artifacts"
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z "${CORVANE_IN_XVFB:-}" ]]; then
  passed=0 failed=0
  # Without any display the runner cannot start: "Error: " and status 1.
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$viewer" 2>&1 >/dev/null); status=$?
  if [[ $status -eq 1 && "$err" == "Error: "* ]]; then echo "ok   no display: exit 1, '$err'"; passed=1
  else echo "FAIL no display: status $status, stderr '$err'"; failed=1; fi
  CORVANE_IN_XVFB=1 CORVANE_PASSED=$passed CORVANE_FAILED=$failed \
    exec xvfb-run -a -s "-screen 0 1400x900x24" bash "$0" "$viewer" "$artifacts"
fi

passed=${CORVANE_PASSED:-0}
failed=${CORVANE_FAILED:-0}
check() {  # check NAME COMMAND...
  local name=$1; shift
  if "$@"; then echo "ok   $name"; passed=$((passed + 1)); else echo "FAIL $name"; failed=$((failed + 1)); fi
}

# A private, empty world: no browser profiles, no settings.
world=$(mktemp -d)
trap 'rm -rf "$world"' EXIT
mkdir -p "$world"/{local,roaming,home,tmp,scan-me}
export LOCALAPPDATA=$world/local APPDATA=$world/roaming USERPROFILE=$world/home HOME=$world/home TMPDIR=$world/tmp
export NO_AT_BRIDGE=1 LIBGL_ALWAYS_SOFTWARE=1
# The picker opens in the current folder rather than in "Recent", where a
# typed path cannot be picked.
export GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME=$world/config
mkdir -p "$world/config/glib-2.0/settings"
printf "[org/gtk/settings/file-chooser]\nstartup-mode='cwd'\n" >"$world/config/glib-2.0/settings/keyfile"
cd "$world"

openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

# The viewer writes the rectangles of its named items here (see
# corvane-ui/src/theme/item_rects.h); click_item finds an item by name.
export CORVANE_ITEM_RECTS=$world/item-rects

start_viewer() {
  rm -f "$CORVANE_ITEM_RECTS"
  "$viewer" >"$world/stdout" 2>"$world/stderr" &
  vpid=$!
  win=""
  for _ in $(seq 1 100); do
    win=$(xdo search --onlyvisible --name '^Corvane Browser Viewer$' 2>/dev/null | head -1)
    [[ -n "$win" ]] && break
    sleep 0.1
  done
  sleep 1.5  # first frames with the full font atlas
}

xdo() { timeout 10 xdotool "$@"; }
item_centre() {  # item_centre NAME: "X Y" of the named item's centre, once the viewer drew it
  local xy=""
  for _ in $(seq 1 50); do
    xy=$(awk -v name="$1" '$1 == name { printf "%d %d", $2 + $4 / 2, $3 + $5 / 2; exit }' \
      "$CORVANE_ITEM_RECTS" 2>/dev/null)
    [[ -n "$xy" ]] && { echo "$xy"; return 0; }
    sleep 0.1
  done
  echo "no item named $1 in $CORVANE_ITEM_RECTS" >&2
  return 1
}
click_item() {  # click_item NAME: one left click on the centre of the viewer's item NAME
  local xy
  xy=$(item_centre "$1") || return 1
  # shellcheck disable=SC2086
  xdo mousemove --window "$win" $xy click 1
}
inner_size() { xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
has_title() { [[ "$(xprop -id "$win" WM_NAME)" == 'WM_NAME(STRING) = "Corvane Browser Viewer"' ]]; }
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
exits_zero() {
  for _ in $(seq 1 50); do kill -0 "$vpid" 2>/dev/null || break; sleep 0.1; done
  wait "$vpid"
}
window_named() {  # window_named TITLE: visible window with exactly that title
  local id=""
  for _ in $(seq 1 50); do
    id=$(xdo search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

finish() {
  kill "$vpid" 2>/dev/null
  kill "$wm" 2>/dev/null
  echo "$passed passed, $failed failed"
  [[ $failed -eq 0 ]]
  exit
}

start_viewer
check "window found" test -n "$win"
[[ -n "$win" ]] || finish
check "title is Corvane Browser Viewer" has_title
check "inner size 1240 x 780" size_is 1240x780
check "declares minimum size 900 x 560" has_min_hint
check "carries a 256 x 256 icon" has_icon
import -window root "$artifacts/start.png"

# The window manager holds the window at its minimum size.
xdo windowsize "$win" 600 400
sleep 0.5
check "cannot be made smaller than 900 x 560" not_below_min
xdo windowsize "$win" 1240 780
sleep 0.5

# A quick click on SCAN COMPUTER scans this (empty) computer and the status
# bar shows its summary without any further input: the frames after a click
# keep coming until what it changed is on screen.
status_strip() { import -window "$win" "$world/win.png" && convert "$world/win.png" -gravity South -crop 1240x28+0+0 +repage "$1"; }
status_strip "$artifacts/status-before.png"
click_item scan_computer
sleep 1.5
status_strip "$artifacts/status-after.png"
import -window root "$artifacts/after-scan-computer.png"
strip_changed() {
  local diff
  diff=$(compare -metric AE "$artifacts/status-before.png" "$artifacts/status-after.png" null: 2>&1)
  [[ "${diff%% *}" =~ ^[0-9]+$ && "${diff%% *}" -gt 100 ]]
}
check "scan summary shown after a single click" strip_changed

# The folder picker opens with its title; a cancelled picker changes nothing,
# and a picked folder starts a scan that ends on its own.
click_item scan_folder
picker=$(window_named 'Select a drive or folder to scan for browser data')
check "folder picker opens with its title" test -n "$picker"
if [[ -n "$picker" ]]; then
  import -window root "$artifacts/picker.png"
  xdo windowfocus --sync "$picker" key Escape
  sleep 0.5
  check "cancelled picker closes" bash -c "! xdotool search --onlyvisible --name '^Select a drive' >/dev/null"
  click_item scan_folder
  picker=$(window_named 'Select a drive or folder to scan for browser data')
  [[ -n "$picker" ]] || finish
  xdo windowfocus --sync "$picker" key ctrl+l
  sleep 0.3
  xdo type --delay 20 "$world/scan-me"
  sleep 0.5
  xdo key Delete
  sleep 0.3
  xdo key Return
  sleep 1.5
  import -window root "$artifacts/after-scan.png"
  check "picked folder closes the picker" bash -c "! xdotool search --onlyvisible --name '^Select a drive' >/dev/null"
fi
check "viewer still running" kill -0 "$vpid"

# Closing the window ends the process with status 0.
xdo windowactivate --sync "$win" key --window "$win" alt+F4
check "exits with status 0 when closed" exits_zero
check "nothing on stderr but toolkit notices" bash -c "! grep -q '^Error' '$world/stderr'"
check "temporary folder left empty" bash -c "[[ -z \"\$(ls -A '$world/tmp')\" ]]"

# Closing during a scan neither waits for it nor leaves its private copy of
# the evidence behind. The History is large enough that its copy and read
# take seconds; the close comes once the copy is in the temporary folder.
big_history() {  # big_history PATH ROWS: a Chromium History with ROWS urls
  sqlite3 "$1" "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);
    CREATE TABLE urls(id INTEGER PRIMARY KEY AUTOINCREMENT,url LONGVARCHAR,title LONGVARCHAR,
      visit_count INTEGER DEFAULT 0 NOT NULL,typed_count INTEGER DEFAULT 0 NOT NULL,
      last_visit_time INTEGER NOT NULL,hidden INTEGER DEFAULT 0 NOT NULL);
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $2)
    INSERT INTO urls(url, title, visit_count, last_visit_time)
      SELECT 'https://example.com/page/' || i || '/' || hex(randomblob(16)), 'Page number ' || i,
             i % 50, 13300000000000000 + i * 1000000 FROM n;"
}
mkdir -p "$world"/{config2,tmp2}
profile="$world/config2/google-chrome/Default"
mkdir -p "$profile"
big_history "$profile/History" 1000000
XDG_CONFIG_HOME=$world/config2 TMPDIR=$world/tmp2 start_viewer
check "second window found" test -n "$win"
[[ -n "$win" ]] || finish
click_item scan_computer
copying() { compgen -G "$world/tmp2/corvane-bv-*" >/dev/null; }
for _ in $(seq 1 100); do copying && break; sleep 0.05; done
check "scan copies the History into the temporary folder" copying
cp "$CORVANE_ITEM_RECTS" "$artifacts/item-rects.txt"
closed_at=$(date +%s%N)
# The key's release may find the window gone already; xdotool's complaint
# about that is no failure.
xdo windowactivate --sync "$win" key --window "$win" alt+F4 2>/dev/null
while kill -0 "$vpid" 2>/dev/null && (( $(date +%s%N) - closed_at < 10000000000 )); do sleep 0.02; done
ended_ms=$(( ($(date +%s%N) - closed_at) / 1000000 ))
echo "     process ended ${ended_ms} ms after the close"
check "closing during a scan ends the process within a second" test "$ended_ms" -lt 1000
check "closing during a scan exits with status 0" exits_zero
check "closing during a scan leaves the temporary folder empty" \
  bash -c "[[ -z \"\$(ls -A '$world/tmp2')\" ]]"
check "closing during a scan writes nothing to stderr but toolkit notices" \
  bash -c "! grep -q '^Error' '$world/stderr'"

finish
