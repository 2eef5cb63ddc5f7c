#!/usr/bin/env bash
# Texts of every script drawn by the Windows program under Wine in a real
# window, checked as the Linux glyph test checks them (../window/glyph_cells.sh):
#   usage: glyph_wine_test.sh EXE MAKE_GLYPH_FIXTURE_EXE ARTIFACT_DIR
# Needs DISPLAY (an Xvfb) and WINEPREFIX, which scripts/test-windows provide.
# The fixture program, built for Windows too, writes its profile into the
# folder the program is given as its local application data. Each sample's
# title and URL cells must differ from those of U+FFFD (drawn from a real
# glyph), but for the samples no font under Wine has, listed below and
# skipped by name with the reason; the CSV export holds every sample whole.
set -u
exe=$1
make_glyphs=$2
artifacts=$3
mkdir -p "$artifacts"
# shellcheck source-path=SCRIPTDIR source=../window/window_lib.sh
. "$(dirname "$0")/../window/window_lib.sh"
# shellcheck source-path=SCRIPTDIR source=../window/glyph_cells.sh
. "$(dirname "$0")/../window/glyph_cells.sh"
# shellcheck source-path=SCRIPTDIR source=wine_lib.sh
. "$(dirname "$0")/wine_lib.sh"
# Wine starts slowly and draws slowly: longer waits for the window, the
# items and the frames that rebuild the atlas.
viewer_tries=300 viewer_settle=2 item_tries=100
export WINEDEBUG=-all

make_world
profile="$world/local/Google/Chrome/User Data/Default"
samples=$world/samples
# The Windows C runtime ends its lines with CR LF.
wine "$make_glyphs" "$(winpath "$profile")" </dev/null | tr -d '\r' >"$samples"
check "the fixture's History is written" test -s "$profile/History"
check "the fixture lists its samples" grep -q ' replacement ' "$samples"

# Wine's fonts folder holds no font (none of Windows', none of its own), so
# only the program's embedded fonts draw: Inter, JetBrains Mono, the icon
# font and the toolkit's own. These samples none of them has.
not_drawable=$world/not-drawable
none="no font under Wine has it: its fonts folder is empty and the program's own fonts lack"
cat >"$not_drawable" <<EOF
hebrew $none Hebrew
arabic $none Arabic
chinese $none CJK ideographs
japanese $none kana
korean $none Hangul
emoji_smile $none U+263A
EOF

CORVANE_ITEM_RECTS=$world/item-rects.txt
start_wm
start_viewer wine cmd /c "$(launch_line "$exe" "$world/local" "$world/tmp")"
check "window found" test -n "$win"
[[ -n "$win" ]] || finish

click_item scan_computer
check "the scan ends" scan_ends
check "the rows are listed" wait_until 100 0.1 drawn history_table_link_0
glyph_shots "$artifacts"
skip_label="skipped under Wine" check_glyph_cells "$samples" "$artifacts" "$not_drawable"

csv=$world/home/Documents/corvane-browser-history.csv
click export_csv
check "the export is written" wait_until 100 0.1 test -s "$csv"
check_export_whole "$samples" "$csv"

close_viewer
check "exits with status 0 when closed" exits_zero 100
vpid=""
finish
