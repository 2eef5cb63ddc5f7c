#!/usr/bin/env bash
# The Windows program under Wine in a real window: usage: smoke_test.sh EXE ARTIFACT_DIR
# Needs DISPLAY (an Xvfb) and WINEPREFIX, which scripts/test-windows provide.
# The viewer scans a fixture tree named by LOCALAPPDATA, APPDATA and
# USERPROFILE. Each check prints "ok" or "FAIL"; the status is 0 only when all pass.
set -u
exe=$1
artifacts=$2
mkdir -p "$artifacts"
passed=0 failed=0
check() {  # check NAME COMMAND...
  local name=$1; shift
  if "$@"; then echo "ok   $name"; passed=$((passed + 1)); else echo "FAIL $name"; failed=$((failed + 1)); fi
}
finish() {
  [[ -n "${vpid:-}" ]] && kill "$vpid" 2>/dev/null
  [[ -n "${wm:-}" ]] && kill "$wm" 2>/dev/null
  echo "$passed passed, $failed failed"
  [[ $failed -eq 0 ]]
  exit
}
xdo() { timeout 10 xdotool "$@"; }
item_centre() {  # item_centre NAME: "X Y" of the named item's centre, once the viewer drew it
  local xy=""
  for _ in $(seq 1 100); do
    xy=$(awk -v name="$1" '$1 == name { printf "%d %d", $2 + $4 / 2, $3 + $5 / 2; exit }' \
      "$rects" 2>/dev/null)
    [[ -n "$xy" ]] && { echo "$xy"; return 0; }
    sleep 0.1
  done
  echo "no item named $1 in $rects" >&2
  return 1
}
click_item() {  # click_item NAME: one left click on the centre of the viewer's item NAME
  local xy
  xy=$(item_centre "$1") || return 1
  # shellcheck disable=SC2086
  xdo mousemove --window "$win" $xy click 1
}
# Wine shows the Unix root as drive Z:.
winpath() { echo "Z:${1//\//\\}"; }

world=$(mktemp -d)
trap 'rm -rf "$world"' EXIT
mkdir -p "$world"/{local,roaming,home,tmp}
# One Chromium profile: discovery takes it by its "History" file; the empty
# database makes the reader warn, which the scan survives.
mkdir -p "$world/local/Google/Chrome/User Data/Default"
: >"$world/local/Google/Chrome/User Data/Default/History"
# Wine sets these from its prefix over what the Unix side passes, so cmd
# sets them for the program (cmd /c ends with the program's exit status).
launch="set LOCALAPPDATA=$(winpath "$world/local")&& set APPDATA=$(winpath "$world/roaming")"
launch+="&& set USERPROFILE=$(winpath "$world/home")&& set TMP=$(winpath "$world/tmp")"
launch+="&& set TEMP=$(winpath "$world/tmp")"
# The viewer writes where it drew its named items; the clicks aim at them.
rects=$world/item-rects.txt
launch+="&& set CORVANE_ITEM_RECTS=$(winpath "$rects")&& $(winpath "$(realpath "$exe")")"
export WINEDEBUG=-all

openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

wine cmd /c "$launch" >"$world/stdout" 2>"$world/stderr" </dev/null &
vpid=$!
win=""
for _ in $(seq 1 300); do
  win=$(xdo search --onlyvisible --name '^Corvane Browser Viewer$' 2>/dev/null | head -1)
  [[ -n "$win" ]] && break
  sleep 0.1
done
check "window found" test -n "$win"
[[ -n "$win" ]] || finish
sleep 2  # first frames with the full font atlas
check "title is Corvane Browser Viewer" \
  test "$(xprop -id "$win" WM_NAME)" = 'WM_NAME(STRING) = "Corvane Browser Viewer"'
inner_size() { xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
check "inner size 1240 x 780" test "$(inner_size)" = 1240x780
import -window root "$artifacts/start.png"

status_strip() { import -window "$win" "$world/win.png" && convert "$world/win.png" -crop 1240x24+0+756 +repage "$1"; }
# The filter card's row below the search: empty before a scan and after one
# that found nothing; the browsers of the found profiles are listed there.
list_area() { import -window "$win" "$world/win.png" && convert "$world/win.png" -crop 600x40+60+257 +repage "$1"; }
status_strip "$artifacts/status-before.png"
list_area "$artifacts/list-before.png"
click_item scan_computer
strip_changed() {
  local diff
  status_strip "$artifacts/status-after.png" || return 1
  diff=$(compare -metric AE "$artifacts/status-before.png" "$artifacts/status-after.png" null: 2>&1)
  [[ "${diff%% *}" =~ ^[0-9]+$ && "${diff%% *}" -gt 100 ]]
}
# Wine under load may take a while; the summary must come without more input.
changed=1
for _ in $(seq 1 40); do
  sleep 0.5
  if strip_changed; then changed=0; break; fi
done
import -window root "$artifacts/after-scan-computer.png"
check "scan summary shown after scanning the fixture tree" test $changed -eq 0
list_area "$artifacts/list-after.png"
listed() {
  local diff
  diff=$(compare -metric AE "$artifacts/list-before.png" "$artifacts/list-after.png" null: 2>&1)
  [[ "${diff%% *}" =~ ^[0-9]+$ && "${diff%% *}" -gt 100 ]]
}
check "the fixture's profile is listed" listed
check "viewer still running" kill -0 "$vpid"

# The system's folder dialog opens with its title; cancelled, it changes nothing.
picker_title='Select a drive or folder to scan for browser data'
click_item scan_folder
picker=""
for _ in $(seq 1 100); do
  picker=$(xdo search --onlyvisible --name "^$picker_title\$" 2>/dev/null | head -1)
  [[ -n "$picker" ]] && break
  sleep 0.2
done
check "folder dialog opens with its title" test -n "$picker"
if [[ -n "$picker" ]]; then
  import -window root "$artifacts/picker.png"
  xdo windowactivate --sync "$picker" key --window "$picker" Escape
  closed=1
  for _ in $(seq 1 50); do
    if ! xdotool search --onlyvisible --name "^$picker_title\$" >/dev/null 2>&1; then closed=0; break; fi
    sleep 0.2
  done
  check "cancelled folder dialog closes" test $closed -eq 0
  check "viewer still running after the dialog" kill -0 "$vpid"
fi

xdo windowactivate --sync "$win" key --window "$win" alt+F4
exits_zero() {
  for _ in $(seq 1 100); do kill -0 "$vpid" 2>/dev/null || break; sleep 0.1; done
  wait "$vpid"
}
check "exits with status 0 when closed" exits_zero
vpid=""
check "nothing on stderr starting with Error" bash -c "! grep -q '^Error' '$world/stderr'"
check "temporary folder left empty" bash -c "[[ -z \"\$(ls -A '$world/tmp')\" ]]"
finish
