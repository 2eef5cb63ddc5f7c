#!/usr/bin/env bash
# Scans profiles built to exhaust the reader (write_hostile_profiles) with
# the program's own steps, headless, in an address space of 3,000,000 KiB:
# each ends with its warning or its rows, the run ends with status 0, and
# the temporary folder is left empty.
#   usage: hostile_scan_test.sh HEADLESS_RUN WRITE_HOSTILE_PROFILES
set -u
headless=$1
hostile=$2
# shellcheck source-path=SCRIPTDIR source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"

enter_world
export XDG_CONFIG_HOME=$world/config
check "the profiles are written" "$hostile" "$XDG_CONFIG_HOME" "$HOME"

(ulimit -v 3000000 && exec "$headless" scan) >"$world/out" 2>"$world/err"
status=$?
sed 's/^/     /' "$world/out"
check "the scan ends with status 0" test "$status" -eq 0
check "no allocation failure or error on stderr" bash -c "! grep -Eq 'bad_alloc|terminate|Error' '$world/err'"
sed 's/^/     stderr: /' "$world/err"
check "the temporary folder is left empty" empty_folder "$TMPDIR"

# warned TEXT: one warning line holds TEXT.
warned() { grep -qF -- "$1" <(grep '^warning ' "$world/out"); }
holds="the file holds 4294967296 bytes, more than"
check "long folder name: the folder paths stop with a warning" \
  warned "Chrome / Default  ·  bookmarks: folder paths would take more than"
check "a Bookmarks claiming 4 GiB is refused" \
  warned "Chrome / Profile 2  ·  bookmarks: read $XDG_CONFIG_HOME/google-chrome/Profile 2/Bookmarks: $holds"
check "a Preferences claiming 4 GiB is refused" \
  warned "Chrome / Profile 2  ·  extensions: read Preferences: $holds"
check "quadratic join in a file claiming 100 GiB: read stopped" \
  warned "Firefox / claims  ·  bookmarks: read stopped after"
check "its cause is the work limit" warned "the query took more work than a database of this size can need"
check "an extensions.json claiming 4 GiB is refused" \
  warned "Firefox / claims  ·  extensions: read extensions.json: $holds"
# The two long texts that many rows meet are read whole: 3,000 downloads
# and, with the bookmarks the quadratic file gave before it stopped, at
# least 3,000 bookmarks.
read -r -a rows < <(awk '$1 == "rows" { print $2, $3, $4, $5 }' "$world/out")
check "3,000 downloads of one chain URL are read" test "${rows[2]:-0}" -eq 3000
check "3,000 bookmarks of one place's URL are read" test "${rows[1]:-0}" -ge 3000
check "no profile ran out of memory" bash -c "! grep -q 'out of memory' '$world/out'"
finish
