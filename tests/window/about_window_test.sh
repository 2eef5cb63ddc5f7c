#!/usr/bin/env bash
# The About window in the real program: opened from the side panel, a
# display zone picked (settings.ini changes), a feature request sent to a
# local HTTPS server, screenshots in both themes, closed again.
#   usage: about_window_test.sh VIEWER ARTIFACT_DIR LOCAL_SERVER_PY
# Each check prints "ok" or "FAIL" and a closing "N passed, N failed" line;
# the exit status is 0 only when all pass.
set -u
viewer=$(realpath "$1")
artifacts=$(realpath -m "$2")
server_py=$(realpath "$3")
mkdir -p "$artifacts"

if [[ -z "${CORVANE_IN_XVFB:-}" ]]; then
  CORVANE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1400x900x24" bash "$0" "$@"
fi

passed=0 failed=0
check() {  # check NAME COMMAND...
  local name=$1; shift
  if "$@"; then echo "ok   $name"; passed=$((passed + 1)); else echo "FAIL $name"; failed=$((failed + 1)); fi
}

world=$(mktemp -d)
server_pid="" wm="" vpid=""
cleanup() {
  [[ -n "$vpid" ]] && kill "$vpid" 2>/dev/null
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null
  [[ -n "$wm" ]] && kill "$wm" 2>/dev/null
  rm -rf "$world"
}
trap cleanup EXIT
mkdir -p "$world"/{local,roaming,home,tmp,server,curl}
export LOCALAPPDATA=$world/local APPDATA=$world/roaming USERPROFILE=$world/home HOME=$world/home TMPDIR=$world/tmp
export XDG_CONFIG_HOME=$world/home/.config XDG_DATA_HOME=$world/home/.local/share
export NO_AT_BRIDGE=1 LIBGL_ALWAYS_SOFTWARE=1 GSETTINGS_BACKEND=memory
cd "$world"

# The local HTTPS server, with a certificate made now and trusted by curl.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
  -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
  -keyout "$world/key.pem" -out "$world/cert.pem" 2>/dev/null
printf '{"/api/feature-request.php": {"status": 201, "body": "ok"}}' >"$world/server/routes.json"
python3 "$server_py" "$world/server" "$world/cert.pem" "$world/key.pem" >"$world/server.port" &
server_pid=$!
port=""
for _ in $(seq 1 50); do
  port=$(head -1 "$world/server.port" 2>/dev/null)
  [[ -n "$port" ]] && break
  sleep 0.1
done
check "local server started" test -n "$port"
export CORVANE_SERVER_BASE="https://127.0.0.1:$port" CURL_CA_BUNDLE=$world/cert.pem CURL_HOME=$world/curl
unset http_proxy https_proxy HTTPS_PROXY ALL_PROXY all_proxy
export NO_PROXY='*'

openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

export CORVANE_ITEM_RECTS=$world/item-rects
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
drawn() { grep -q "^$1 " "$CORVANE_ITEM_RECTS" 2>/dev/null; }
appears() { item_centre "$1" >/dev/null; }  # appears NAME: drawn within five seconds
gone() {  # gone NAME: the item is no longer drawn, within two seconds
  for _ in $(seq 1 20); do drawn "$1" || return 0; sleep 0.1; done
  return 1
}
click_item() {  # click_item NAME
  local xy
  xy=$(item_centre "$1") || return 1
  # shellcheck disable=SC2086
  xdo mousemove --window "$win" $xy click 1
  sleep 0.4
}
shot() { import -window "$win" "$artifacts/$1"; }

"$viewer" >"$world/stdout" 2>"$world/stderr" &
vpid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdo search --onlyvisible --name '^Corvane Browser Viewer$' 2>/dev/null | head -1)
  [[ -n "$win" ]] && break
  sleep 0.1
done
check "window found" test -n "$win"
[[ -n "$win" ]] || { echo "$passed passed, $failed failed"; exit 1; }
sleep 1.5

settings=$APPDATA/Corvane/settings.ini
click_item side_about
check "ABOUT opens the About window" appears about_close
shot about-dark.png

# The picker: Tokyo is the 17th row.
click_item tz_combo
check "the timezone popup opens" appears tz_row_16
shot about-timezone-popup.png
click_item tz_row_16
check "a pick closes the popup" gone tz_row_0
check "the pick is written to settings.ini" grep -qx 'display_timezone=Asia/Tokyo' "$settings"

# A feature request with blanks around its texts reaches the server trimmed.
click_item about_request_feature
click_item about_email
xdo type --delay 20 "  me@example.test "
click_item about_request
xdo type --delay 20 "  Export to JSON  "
sleep 0.3
click_item about_submit
expected='{"product":"corvane-browser-viewer","version":"1.0.0","email":"me@example.test","request":"Export to JSON"}'
sent() {
  for _ in $(seq 1 50); do
    [[ "$(cat "$world/server/last-body" 2>/dev/null)" == "$expected" ]] && return 0
    sleep 0.1
  done
  return 1
}
check "the request reaches the server with trimmed texts" sent
sleep 1
check "it carries the product's user agent" grep -q 'User-Agent: corvane-browser-viewer/1.0.0' "$world/server/requests.log"
shot about-request-sent-dark.png

click_item theme_switch
sleep 0.5
shot about-light.png
check "the About window stays open across a theme switch" drawn about_close

click_item about_close
check "Close closes the About window" gone about_close
shot about-closed.png
check "viewer still running" kill -0 "$vpid"

xdo windowactivate --sync "$win" key --window "$win" alt+F4
for _ in $(seq 1 50); do kill -0 "$vpid" 2>/dev/null || break; sleep 0.1; done
wait "$vpid"
check "exits with status 0 when closed" test $? -eq 0
vpid=""
check "settings.ini keeps the pick after the end" grep -qx 'display_timezone=Asia/Tokyo' "$settings"

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
