# shellcheck shell=bash
# Helpers of the real-window test scripts, sourced by each of them:
#   . "$(dirname "$0")/../window/window_lib.sh"
# They drive the viewer from outside with xdotool and read where it drew its
# named items from the file CORVANE_ITEM_RECTS names (see
# corvane-ui/src/theme/item_rects.h). Shared state, all plain shell variables:
#   passed, failed  the counts that check keeps and finish prints
#   world           the test's private folder (make_world)
#   vpid, win       the viewer's process and its window (start_viewer)
#   wm              the window manager's process (start_wm)
# Safe under `set -u`.

passed=${passed:-0}
failed=${failed:-0}

# check NAME COMMAND...: runs COMMAND and prints "ok   NAME" or "FAIL NAME".
check() {
  local name=$1
  shift
  if "$@"; then
    echo "ok   $name"
    passed=$((passed + 1))
  else
    echo "FAIL $name"
    failed=$((failed + 1))
  fi
}

# finish: stops the viewer and the window manager, prints the closing
# "N passed, N failed" line and exits, with status 0 only when none failed.
finish() {
  [[ -n "${vpid:-}" ]] && kill "$vpid" 2>/dev/null
  [[ -n "${wm:-}" ]] && kill "$wm" 2>/dev/null
  echo "$passed passed, $failed failed"
  [[ $failed -eq 0 ]]
  exit
}

# run_in_xvfb SCRIPT ARGS...: unless already inside, runs the script again
# inside a fresh Xvfb display (xvfb_screen, default 1400x900x24); it does not
# return then. Variables the caller
# exports reach the second run.
run_in_xvfb() {
  [[ -n "${CORVANE_IN_XVFB:-}" ]] && return 0
  CORVANE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 ${xvfb_screen:-1400x900x24}" bash "$@"
}

# wait_until TRIES PAUSE COMMAND...: runs COMMAND up to TRIES times, PAUSE
# seconds apart, until it succeeds; fails when it never did.
wait_until() {
  local tries=$1 pause=$2 i
  shift 2
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep "$pause"
  done
  return 1
}

# not COMMAND...: COMMAND fails (for wait_until).
not() { ! "$@"; }

# make_world [DIR...]: a private folder in world with local, roaming, home,
# tmp and the named sub-folders, removed when the script exits.
make_world() {
  world=$(mktemp -d)
  trap 'rm -rf "$world"' EXIT
  local d
  for d in local roaming home tmp "$@"; do mkdir -p "$world/$d"; done
}

# use_world_env: points the viewer's folders (and HOME) into the world and
# keeps the desktop's accessibility bus and the GPU out of the run.
use_world_env() {
  export LOCALAPPDATA=$world/local APPDATA=$world/roaming USERPROFILE=$world/home HOME=$world/home
  export TMPDIR=$world/tmp NO_AT_BRIDGE=1 LIBGL_ALWAYS_SOFTWARE=1
}

# enter_world [DIR...]: make_world and use_world_env, with GTK's settings
# kept in memory, the configuration folder in the world's home (no
# XDG_CONFIG_HOME), the viewer's item rectangles in $world/item-rects
# (CORVANE_ITEM_RECTS), and the world as the current folder.
enter_world() {
  make_world "$@"
  use_world_env
  export GSETTINGS_BACKEND=memory
  unset XDG_CONFIG_HOME
  export CORVANE_ITEM_RECTS=$world/item-rects
  cd "$world" || return 1
}

# start_wm: a small window manager (it enforces minimum sizes and focus),
# once it has taken the screen (its check window named on the root).
start_wm() {
  openbox >/dev/null 2>&1 &
  wm=$!
  wait_until 250 0.02 wm_running
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

xdo() { timeout 10 xdotool "$@"; }

# window_named TITLE [TRIES [PAUSE]]: prints the id of a visible window with
# exactly that title, once one is there (default 50 tries 0.1 s apart).
window_named() {
  local tries=${2:-50} pause=${3:-0.1} id="" i
  for ((i = 0; i < tries; i++)); do
    id=$(xdo search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep "$pause"
  done
  return 1
}

# no_window_named TITLE: no visible window has exactly that title.
no_window_named() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# start_viewer COMMAND...: removes the old item rectangles, starts COMMAND in
# the background (vpid; its output in $world/stdout and $world/stderr) and
# waits up to viewer_tries tenths of a second (default 100) for the window
# "Corvane Browser Viewer" (win, empty if none came). Once it came, it waits
# up to viewer_settle seconds more (default 20) for its first frames to be
# on screen and settled (quiet).
start_viewer() {
  rm -f "$CORVANE_ITEM_RECTS"
  "$@" >"$world/stdout" 2>"$world/stderr" </dev/null &
  vpid=$!
  win=$(window_named 'Corvane Browser Viewer' "${viewer_tries:-100}")
  [[ -n "$win" ]] && wait_until $((${viewer_settle:-20} * 50)) 0.02 settled_now
  return 0
}

# exits_zero [TRIES]: the viewer ends within TRIES tenths of a second
# (default 50) with status 0.
exits_zero() {
  local i
  for ((i = 0; i < ${1:-50}; i++)); do
    kill -0 "$vpid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$vpid"
}

# item_rect NAME: prints "X Y W H" of the viewer's item NAME, waiting up to
# item_tries tenths of a second (default 50) for the viewer to draw it.
item_rect() {
  local r="" i
  for ((i = 0; i < ${item_tries:-50}; i++)); do
    r=$(awk -v name="$1" '$1 == name { print $2, $3, $4, $5; exit }' "$CORVANE_ITEM_RECTS" 2>/dev/null)
    [[ -n "$r" ]] && { echo "$r"; return 0; }
    sleep 0.1
  done
  echo "no item named $1 in $CORVANE_ITEM_RECTS" >&2
  return 1
}

# item_centre NAME: prints "X Y" of the centre of the item NAME (item_rect).
item_centre() {
  local r
  r=$(item_rect "$1") || return 1
  awk '{ printf "%d %d", $1 + $3 / 2, $2 + $4 / 2 }' <<<"$r"
}

# drawn NAME, not_drawn NAME: the last frame drew the item NAME, or did not
# (no waiting).
drawn() { grep -q "^$1 " "$CORVANE_ITEM_RECTS" 2>/dev/null; }
not_drawn() { ! drawn "$1"; }

# What the window showed of its input, from the file's "@shown" line (see
# corvane-ui/src/theme/item_rects.h). read_shown sets shown_x, shown_y (the
# last pointer position the window took in) and shown_settled (1 when what
# that input changed is on screen); it fails while there is no such line.
# Shell built-ins only: the waits below call it every hundredth of a second.
read_shown() {
  local tag=""
  read -r tag shown_x shown_y shown_settled 2>/dev/null <"$CORVANE_ITEM_RECTS"
  [[ $tag == @shown ]]
}
settled_now() { read_shown && [[ $shown_settled == 1 ]]; }

# pointer_settles_at X Y: waits up to settle_tries hundredths of a second
# (default 1000) for the window to have taken in the pointer at X Y and to
# show, settled, what came before; says so on stderr when it never does.
pointer_settles_at() {
  local i
  for ((i = 0; i < ${settle_tries:-1000}; i++)); do
    read_shown && [[ $shown_x == "$1" && $shown_y == "$2" && $shown_settled == 1 ]] && return 0
    sleep 0.01
  done
  echo "     the window never settled with the pointer at $1 $2" >&2
  return 1
}

# settle: waits until the window has taken in everything sent to it so far
# and shows what it caused: the pointer moves one pixel, to a place the
# window has not reported (by way of its last one, so that at least the
# second move is a move), and the window must report it, settled. Fails
# when it never does (see pointer_settles_at).
settle() {
  local x=2 y=2
  read_shown && ((shown_x >= 0 && shown_y >= 0)) && x=$shown_x y=$shown_y
  xdo mousemove --window "$win" "$x" "$y" mousemove --window "$win" $((x ^ 1)) "$y" || return 1
  pointer_settles_at $((x ^ 1)) "$y"
}

# quiet: waits, sending nothing, until the frame on screen is settled (for
# what ends on its own, such as a scan and the glyphs its rows bring).
quiet() { wait_until 1000 0.01 settled_now; }

# point_at X Y: moves the pointer to X Y of the window and waits until the
# window has taken it in and drawn what it caused.
point_at() {
  xdo mousemove --window "$win" "$1" "$2" || return 1
  pointer_settles_at "$1" "$2"
}

# scan_ends: after a click that starts a scan, waits up to a second for the
# scan to show and then up to a minute for it to end (the viewer notes the
# item "scanning" while one runs). A scan over before it was seen counts as
# ended.
scan_ends() {
  wait_until 20 0.05 drawn scanning
  wait_until 600 0.1 not_drawn scanning
}

# click_item NAME [BUTTON]: one click (default the left button) on the centre
# of the item NAME, and no waiting after it (the click may open a picker
# that holds the window). The pointer goes there first, and the press waits
# until the window has taken it in, as a hand rests before it presses (a
# press sent with the move was once lost under Wine on a loaded machine). An
# item that is not there, or a window that never takes the pointer in, is a
# failed check: every later step would test nothing.
click_item() {
  local xy
  # shellcheck disable=SC2086
  if ! xy=$(item_centre "$1") || ! point_at $xy; then
    echo "FAIL click on $1"
    failed=$((failed + 1))
    return 1
  fi
  xdo click "${2:-1}"
}

# keys WINDOW KEY...: focuses WINDOW and presses and releases the keys as
# a keyboard does (XTEST, through the window manager). Not `key --window`:
# xdotool sends its releases to the window it was given, and when the press
# closed that window the releases fail, xdotool stops and the keys stay held
# in the server, so the auto-repeated alt+F4 would close every window mapped
# after it.
keys() {
  local w=$1
  shift
  xdo windowactivate --sync "$w"
  xdo key "$@"
}

# close_viewer: alt+F4 to the viewer's window.
close_viewer() { keys "$win" alt+F4; }

# click NAME [BUTTON]: click_item, then settle: what the click changed is on
# screen. A window that never shows it is a failed check.
click() {
  click_item "$@" || return 1
  settle && return 0
  echo "FAIL the window settles after a click on $1"
  failed=$((failed + 1))
  return 1
}

# type_in TEXT: types TEXT (a key a time, xdotool's default pace) into the
# focused item of the window, then settle.
type_in() { xdo type "$1" && settle; }

# openers_done: the viewer has no child process left (waiting up to five
# seconds). It starts the desktop's opener as its child within the frame of
# the click that asks for it, so after a click and settle this means every
# opener the click started has ended, and has written what it records.
openers_done() { wait_until 100 0.05 not pgrep -P "$vpid"; }

# big_history PATH ROWS: a Chromium History with ROWS urls.
big_history() {
  sqlite3 "$1" "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);
    CREATE TABLE urls(id INTEGER PRIMARY KEY AUTOINCREMENT,url LONGVARCHAR,title LONGVARCHAR,
      visit_count INTEGER DEFAULT 0 NOT NULL,typed_count INTEGER DEFAULT 0 NOT NULL,
      last_visit_time INTEGER NOT NULL,hidden INTEGER DEFAULT 0 NOT NULL);
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $2)
    INSERT INTO urls(url, title, visit_count, last_visit_time)
      SELECT 'https://example.com/page/' || i || '/' || hex(randomblob(16)), 'Page number ' || i,
             i % 50, 13300000000000000 + i * 1000000 FROM n;"
}

# Closing times on the X server's clock. The shell's clock, read before
# xdotool starts and in a loop of xdotool searches, also counts their
# start-up: on a loaded machine that was most of half a second, while the
# window itself went some 40 ms after the key. The server stamps the key
# press on the window and the window manager's change of its client list,
# which follows the window's unmap or destruction.
#
# watch_close WINDOW: watches WINDOW's key presses and the root window's
# property changes (xev, in close_watchers) until unwatch_close; returns
# once both watchers are seen to listen, fails when they never are.
watch_close() {
  close_keys=$world/close-keys close_root=$world/close-root
  stdbuf -oL xev -id "$1" -event keyboard -event property >"$close_keys" 2>/dev/null &
  close_watchers=$!
  stdbuf -oL xev -root -event property >"$close_root" 2>/dev/null &
  close_watchers+=" $!"
  wait_until 50 0.1 watcher_listens -id "$1" "$close_keys" &&
    wait_until 50 0.1 watcher_listens -root "$close_root"
}
# watcher_listens WHERE... FILE: sets a property of the window xprop's
# WHERE names and tells whether the watcher writing FILE saw it.
watcher_listens() {
  xprop "${@:1:$#-1}" -f _CORVANE_WATCH 8s -set _CORVANE_WATCH 1 2>/dev/null
  grep -q '(_CORVANE_WATCH)' "${!#}"
}
unwatch_close() {
  # shellcheck disable=SC2086
  kill $close_watchers 2>/dev/null
  # shellcheck disable=SC2086
  wait $close_watchers 2>/dev/null
  xprop -root -remove _CORVANE_WATCH 2>/dev/null
}
# close_ms: prints the milliseconds from the first key press the watched
# window got to the first change of the client list at or after it; fails,
# saying which, when either was not seen.
close_ms() {
  local pressed listed
  pressed=$(awk '/^KeyPress event/ { getline; if (match($0, /time [0-9]+/)) {
                   print substr($0, RSTART + 5, RLENGTH - 5); exit } }' "$close_keys")
  [[ -n "$pressed" ]] || { echo "     no key press on the window was seen" >&2; return 1; }
  listed=$(awk -v pressed="$pressed" '/^PropertyNotify event/ { getline
             if ($0 ~ /[(]_NET_CLIENT_LIST[)]/ && match($0, /time [0-9]+/) &&
                 substr($0, RSTART + 5, RLENGTH - 5) + 0 >= pressed + 0) {
               print substr($0, RSTART + 5, RLENGTH - 5); exit } }' "$close_root")
  [[ -n "$listed" ]] || { echo "     the window manager never let go of the window" >&2; return 1; }
  echo $((listed - pressed))
}

# close_mid_scan PHASE TMP BYTES COMMAND...: starts the viewer with COMMAND
# (its temporary folder TMP, the one profile it finds a History of BYTES),
# starts a scan of this computer and closes the window with alt+F4 during
# the PHASE: "copy" once the copy shows in the run's folder, "query" once it
# is whole. Checks that the window is gone within half a second of the key
# (on the server's clock, above), the process ends within a second (Wine:
# two, close_limit_ms) of the key being sent with status 0, and TMP is left
# empty.
close_mid_scan() {
  local phase=$1 tmp=$2 bytes=$3 closed_at gone_ms ended_ms held keyboard kb
  local limit=${close_limit_ms:-1000}
  shift 3
  start_viewer "$@"
  check "$phase: window found" test -n "$win"
  [[ -n "$win" ]] || return 0
  # Watched from before the scan starts, so that the close follows the
  # phase's start as closely as it can.
  check "$phase: the close is watched" watch_close "$win"
  # The copy, in this run's own folder of the temporary folder $tmp (also
  # for callers, with a tmp of their own); `copying` sees it without
  # starting a process, so that the key follows at once.
  the_copy() { compgen -G "$tmp/corvane-bv-run-*/corvane-bv-*.sqlite" | head -1; }
  copying() { compgen -G "$tmp/corvane-bv-run-*/corvane-bv-*.sqlite" >/dev/null; }
  copied() {
    local c
    c=$(the_copy) && [[ -n "$c" && $(stat -c %s "$c" 2>/dev/null) -eq $bytes ]]
  }
  # A keyboard started and connected beforehand (xdotool reading its
  # commands from a pipe), with the window active: the key goes the moment
  # the phase is seen, with no process to start.
  mkfifo "$world/keyboard-$phase"
  xdotool - <"$world/keyboard-$phase" >/dev/null 2>&1 &
  keyboard=$!
  exec {kb}>"$world/keyboard-$phase"
  xdo windowactivate --sync "$win"
  click_item scan_computer
  if [[ $phase == copy ]]; then
    check "$phase: the scan copies the History" wait_until 4000 0.005 copying
  else
    check "$phase: the scan reads its whole copy" wait_until 4000 0.005 copied
  fi
  # How far the copy had come (a fast disk may have made it whole by
  # then); after the key it is gone too soon to be looked at.
  held=$(stat -c %s "$(the_copy)" 2>/dev/null)
  closed_at=$(date +%s%N)
  echo "key alt+F4" >&"$kb"
  exec {kb}>&-
  while ! no_window_named 'Corvane Browser Viewer' && (($(date +%s%N) - closed_at < 10000000000)); do
    sleep 0.01
  done
  while kill -0 "$vpid" 2>/dev/null && (($(date +%s%N) - closed_at < 10000000000)); do sleep 0.01; done
  ended_ms=$((($(date +%s%N) - closed_at) / 1000000))
  wait "$keyboard"
  unwatch_close
  gone_ms=$(close_ms) || gone_ms=unknown
  echo "     $phase: the copy held ${held:-no} of $bytes bytes just before the key; window gone ${gone_ms} ms after it, process ended ${ended_ms} ms after it"
  check "$phase: the window is gone within half a second" test "$gone_ms" -lt 500 2>/dev/null
  check "$phase: the process ends within ${limit} ms" test "$ended_ms" -lt "$limit"
  check "$phase: exits with status 0" exits_zero
  vpid=""
  check "$phase: the temporary folder is left empty" empty_folder "$tmp"
  check "$phase: nothing on stderr starting with Error" bash -c "! grep -q '^Error' '$world/stderr'"
}

# close_in_both_phases BYTES START: close_mid_scan in the copy and in the
# query, each run with a fresh temporary folder $world/tmp-PHASE; `START TMP`
# starts the viewer (it must exec it) with TMP as its temporary folder.
close_in_both_phases() {
  local phase tmp
  for phase in ${close_phases:-copy query}; do
    tmp=$world/tmp-$phase
    mkdir -p "$tmp"
    close_mid_scan "$phase" "$tmp" "$1" "$2" "$tmp"
  done
}

# empty_folder DIR: DIR holds nothing; else lists what it holds.
empty_folder() {
  [[ -z "$(ls -A "$1")" ]] && return 0
  find "$1" -mindepth 1 -printf '     left: %P (%s bytes)\n'
  return 1
}

# The window from outside.
inner_size() { xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
has_title() { [[ "$(xprop -id "$win" WM_NAME)" == 'WM_NAME(STRING) = "Corvane Browser Viewer"' ]]; }

# Pictures: shot FILE takes the window; crop FILE W H X Y OUT cuts a part.
shot() { import -window "$win" "$1"; }
crop() { convert "$1" -crop "$2x$3+$4+$5" +repage "$6"; }

# differs A B [PIXELS]: the images differ in more than PIXELS (default 20).
differs() {
  local n
  n=$(compare -metric AE "$1" "$2" null: 2>&1)
  [[ "${n%% *}" =~ ^[0-9]+$ && "${n%% *}" -gt ${3:-20} ]]
}

# same A B: the images are the same to the pixel.
same() {
  local n
  n=$(compare -metric AE "$1" "$2" null: 2>&1)
  [[ "${n%% *}" == 0 ]]
}

# The counts row: from the central panel's left margin to the Export button.
counts_strip() {
  local xy
  xy=$(item_centre export_csv) || return 1
  shot "$world/win.png" && crop "$world/win.png" 1000 28 68 $((${xy#* } - 14)) "$1"
}
# becomes TEST BEFORE AFTER TAKE...: takes a picture into AFTER (`TAKE...
# AFTER`) until TEST (differs or same) holds against BEFORE, for up to 4
# seconds. A picture read as the window is drawn may still be the frame
# before; the next try has the new one.
picture_now() {
  local test=$1 before=$2 after=$3
  shift 3
  "$@" "$after" && "$test" "$before" "$after"
}
becomes() { wait_until 20 0.2 picture_now "$@"; }
# counts_become TEST BEFORE AFTER: becomes, for the counts row.
counts_become() { becomes "$1" "$2" "$3" counts_strip; }
