#!/usr/bin/env bash
# Typing into the search box over a million History rows: every keystroke's
# counts show up in the frames right after it, one keystroke after another,
# and the program stays up.
#   usage: search_window_test.sh VIEWER MAKE_HISTORY_FIXTURE ARTIFACT_DIR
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

enter_world

# Row i's URL and title hold the digits of i: "9", "99", "999" and so on
# each match fewer rows than the text before them.
rows=1000000
"$make_fixture" "$world/home/.config/google-chrome/Default" $rows

start_wm
start_viewer "$viewer"
check "window found" test -n "$win"
[[ -n "$win" ]] || finish

click_item scan_computer
check "the scan of $rows rows ends" scan_ends
quiet
counts_strip "$artifacts/counts-0.png"
click search
# One key at a time; the counts row must change after each before the next.
for n in 1 2 3 4 5; do
  type_in 9
  check "keystroke $n: its counts are shown" \
    counts_become differs "$artifacts/counts-$((n - 1)).png" "$artifacts/counts-$n.png"
done
shot "$artifacts/searched.png"
check "viewer still running" kill -0 "$vpid"
finish
