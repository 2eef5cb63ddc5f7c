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

# shellcheck source-path=SCRIPTDIR source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"
run_in_xvfb "$0" "$@"

make_world server curl
server_pid="" wm="" vpid=""
cleanup() {
  [[ -n "$vpid" ]] && kill "$vpid" 2>/dev/null
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null
  [[ -n "$wm" ]] && kill "$wm" 2>/dev/null
  rm -rf "$world"
}
trap cleanup EXIT
use_world_env
export XDG_CONFIG_HOME=$world/home/.config XDG_DATA_HOME=$world/home/.local/share
export GSETTINGS_BACKEND=memory
cd "$world"

# The local HTTPS server, with a certificate made now and trusted by curl.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
  -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
  -keyout "$world/key.pem" -out "$world/cert.pem" 2>/dev/null
printf '{"/api/feature-request.php": {"status": 201, "body": "ok"}}' >"$world/server/routes.json"
python3 "$server_py" "$world/server" "$world/cert.pem" "$world/key.pem" >"$world/server.port" &
server_pid=$!
check "local server started" wait_until 50 0.1 test -s "$world/server.port"
port=$(head -1 "$world/server.port" 2>/dev/null)
export CORVANE_SERVER_BASE="https://127.0.0.1:$port" CURL_CA_BUNDLE=$world/cert.pem CURL_HOME=$world/curl
unset http_proxy https_proxy HTTPS_PROXY ALL_PROXY all_proxy
export NO_PROXY='*'

start_wm

export CORVANE_ITEM_RECTS=$world/item-rects
appears() { item_rect "$1" >/dev/null; }  # appears NAME: drawn within five seconds
gone() {  # gone NAME: the item is no longer drawn, within two seconds
  wait_until 20 0.1 not_drawn "$1"
}

start_viewer "$viewer"
check "window found" test -n "$win"
[[ -n "$win" ]] || finish

settings=$APPDATA/Corvane/settings.ini
click side_about
check "ABOUT opens the About window" appears about_close
shot "$artifacts"/about-dark.png

# The picker: Tokyo is the 17th row. In a window this low the list is
# lower than its rows: the wheel over it scrolls to its end, which brings
# Tokyo wholly into view.
click tz_combo
check "the timezone popup opens" appears tz_row_0
shot "$artifacts"/about-timezone-popup.png
scrolled_to_tokyo() {
  local i xy
  xy=$(item_centre tz_row_0) || return 1
  # shellcheck disable=SC2086
  xdo mousemove --window "$win" $xy
  for ((i = 0; i < 20; i++)); do
    drawn tz_row_18 && return 0
    xdo click 5
    settle || return 1
  done
  drawn tz_row_18
}
check "the list scrolls to Tokyo" scrolled_to_tokyo
click tz_row_16
check "a pick closes the popup" gone tz_row_0
check "the pick is written to settings.ini" wait_until 20 0.1 grep -qx 'display_timezone=Asia/Tokyo' "$settings"

# A feature request with blanks around its texts reaches the server trimmed.
click about_request_feature
click about_email
xdo type --delay 20 "  me@example.test "
click about_request
xdo type --delay 20 "  Export to JSON  "
click about_submit
expected='{"product":"corvane-browser-viewer","version":"1.0.0","email":"me@example.test","request":"Export to JSON"}'
sent() { [[ "$(cat "$world/server/last-body" 2>/dev/null)" == "$expected" ]]; }
check "the request reaches the server with trimmed texts" wait_until 50 0.1 sent
# The server logs a request's headers before it reads its body.
check "it carries the product's user agent" grep -q 'User-Agent: corvane-browser-viewer/1.0.0' "$world/server/requests.log"
shot "$artifacts"/about-request-sent-dark.png

click theme_switch
shot "$artifacts"/about-light.png
check "the About window stays open across a theme switch" drawn about_close

click about_close
check "Close closes the About window" gone about_close
shot "$artifacts"/about-closed.png
check "viewer still running" kill -0 "$vpid"

close_viewer
check "exits with status 0 when closed" exits_zero
vpid=""
check "settings.ini keeps the pick after the end" grep -qx 'display_timezone=Asia/Tokyo' "$settings"
finish
