#!/usr/bin/env bash
# The History table in a real window: a scan of a fixture profile fills it,
# scrolling reaches its last row, and a click on that row's URL starts the
# desktop's opener with exactly that URL (a recording stand-in found first
# in PATH; the program is not told about it).
#   usage: table_window_test.sh VIEWER MAKE_HISTORY_FIXTURE ARTIFACT_DIR
# Screenshots go to ARTIFACT_DIR. Each check prints "ok" or "FAIL" and a
# closing "N passed, N failed" line; the exit status is 0 only when all pass.
set -u
viewer=$1
make_fixture=$2
artifacts=$3
mkdir -p "$artifacts"

if [[ -z "${CORVANE_IN_XVFB:-}" ]]; then
  CORVANE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1400x900x24" bash "$0" "$@"
fi

passed=0 failed=0
check() {  # check NAME COMMAND...
  local name=$1; shift
  if "$@"; then echo "ok   $name"; passed=$((passed + 1)); else echo "FAIL $name"; failed=$((failed + 1)); fi
}
xdo() { timeout 10 xdotool "$@"; }
item_rect() {  # item_rect NAME: "X Y W H" of the named item, once the viewer drew it
  local r=""
  for _ in $(seq 1 50); do
    r=$(awk -v name="$1" '$1 == name { print $2, $3, $4, $5; exit }' "$CORVANE_ITEM_RECTS" 2>/dev/null)
    [[ -n "$r" ]] && { echo "$r"; return 0; }
    sleep 0.1
  done
  echo "no item named $1 in $CORVANE_ITEM_RECTS" >&2
  return 1
}
click_item() {  # click_item NAME [BUTTON]: one click on the centre of the viewer's item NAME
  local x y w h
  read -r x y w h <<<"$(item_rect "$1")" || return 1
  [[ -n "$x" ]] || return 1
  xdo mousemove --window "$win" $((x + w / 2)) $((y + h / 2)) click "${2:-1}"
}

world=$(mktemp -d)
trap 'rm -rf "$world"' EXIT
mkdir -p "$world"/{local,roaming,home,tmp,bin}
export LOCALAPPDATA=$world/local APPDATA=$world/roaming USERPROFILE=$world/home HOME=$world/home TMPDIR=$world/tmp
export NO_AT_BRIDGE=1 LIBGL_ALWAYS_SOFTWARE=1 GSETTINGS_BACKEND=memory
unset XDG_CONFIG_HOME
# The viewer writes the rectangles of its named items here (see
# corvane-ui/src/theme/item_rects.h): the scan button, and the table's
# header cells and link cells by column and list position.
export CORVANE_ITEM_RECTS=$world/item-rects
cd "$world"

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

openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
"$viewer" >"$world/stdout" 2>"$world/stderr" &
vpid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdo search --onlyvisible --name '^Corvane Browser Viewer$' 2>/dev/null | head -1)
  [[ -n "$win" ]] && break
  sleep 0.1
done
sleep 1.5

finish() {
  kill "$vpid" 2>/dev/null
  kill "$wm" 2>/dev/null
  echo "$passed passed, $failed failed"
  [[ $failed -eq 0 ]]
  exit
}
check "window found" test -n "$win"
[[ -n "$win" ]] || finish

# The link colour of the dark theme; its bounding box on screen is where
# the URL cells are (WxH+X+Y), found from the window's own pixels.
shot() { import -window "$win" "$1"; }
link_box() { convert "$1" -fuzz 12% -fill black +opaque '#4A7AFF' -format '%@' info:; }
has_links() { local b; b=$(link_box "$1"); [[ "$b" =~ ^[0-9]+x[0-9]+\+[0-9]+\+[0-9]+$ && ${b%%x*} -gt 50 ]]; }

click_item scan_computer
header_before=$(item_rect history_table_header_0)
check "the History table shows its first row after the scan" item_rect history_table_link_0
shot "$artifacts/table-top.png"
check "its URLs are drawn in the link colour" has_links "$artifacts/table-top.png"

# Scroll the body to its end with the wheel, over the middle of the table.
read -r x y w h <<<"$(item_rect history_table_link_5)"
xdo mousemove --window "$win" $((x + 10)) $((y + h / 2))
xdo click --repeat 150 --delay 10 5
sleep 1
shot "$artifacts/table-end.png"
last=$((rows - 1))
check "scrolling reaches the last row" item_rect history_table_link_$last
check "the first row has scrolled out of view" bash -c "! grep -q '^history_table_link_0 ' '$CORVANE_ITEM_RECTS'"
check "the header row stays in place" test "$(item_rect history_table_header_0)" == "$header_before"

# A secondary click on the last row's URL opens nothing; a primary click
# opens exactly its URL, once.
click_item history_table_link_$last 3
sleep 1
check "a secondary click opens nothing" test ! -e "$world/opened.log"
click_item history_table_link_$last
for _ in $(seq 1 50); do [[ -s "$world/opened.log" ]] && break; sleep 0.1; done
sleep 0.5
cp "$world/opened.log" "$artifacts/opened.log" 2>/dev/null
expected=$(printf 'call 1\narg=%s\nend' "$last_url")
check "the click starts the opener once with exactly the last row's URL" \
  test "$(cat "$world/opened.log" 2>/dev/null)" == "$expected"
cp "$CORVANE_ITEM_RECTS" "$artifacts/item-rects.txt"
check "viewer still running" kill -0 "$vpid"
finish
