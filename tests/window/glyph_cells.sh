# shellcheck shell=bash
# The glyph check of the real-window tests, shared by the Linux run and the
# Wine run of the program: each character sample of the glyph fixture
# (make_glyph_fixture, its "POSITION NAME TEXT" lines in a samples file) is
# looked at in the History table's title and URL cells and compared with
# the cells of U+FFFD, the glyph a missing character gets. Sourced after
# window_lib.sh; uses its win, world, check, shot, crop and differs.
#
#   glyph_shots ARTIFACTS
#   check_glyph_cells SAMPLES ARTIFACTS [NOT_DRAWABLE]
#   check_export_whole SAMPLES CSV

# glyph_shots ARTIFACTS: with the History table drawn, moves the pointer off
# every row and tooltip, waits until the window has drawn, settled, what
# came before (the frames after the rows rebuild the atlas) and takes
# ARTIFACTS/glyphs.png, the table's top; then scrolls the table to its end
# and takes ARTIFACTS/glyphs-end.png. The item rectangles of each picture's
# frame are kept beside it (glyph-rects.txt, glyph-rects-end.txt).
glyph_shots() {
  local artifacts=$1 ww x y h
  ww=$(xwininfo -id "$win" | awk '/Width:/{print $2}')
  check "the window settles before the glyph picture" point_at $((ww - 4)) 4
  shot "$artifacts/glyphs.png"
  cp "$CORVANE_ITEM_RECTS" "$artifacts/glyph-rects.txt"
  # The rows below the table's end come into view scrolled to the end.
  read -r x y _ h <<<"$(item_rect history_table_link_0)"
  xdo mousemove --window "$win" $((x + 10)) $((y + h / 2))
  xdo click --repeat 20 --delay 10 5
  check "the window settles before the picture of the table's end" point_at $((ww - 4)) 4
  shot "$artifacts/glyphs-end.png"
  cp "$CORVANE_ITEM_RECTS" "$artifacts/glyph-rects-end.txt"
}

# glyph_cell KIND POSITION SHOT RECTS OUT: the row's title or URL cell of
# the picture SHOT (item rectangles RECTS) as black and white, trimmed to
# its text (the row's shading goes, the text stays); fails when the row is
# not in that picture. A title is the sample alone, so its first 24 pixels
# are taken; a URL holds it between the same ASCII parts, so its whole cell.
glyph_cell() {
  local r x y w h title_x
  r=$(CORVANE_ITEM_RECTS=$4 item_tries=1 item_rect "history_table_link_$2" 2>/dev/null) || return 1
  read -r x y w h <<<"$r"
  if [[ $1 == title ]]; then
    read -r title_x _ <<<"$(CORVANE_ITEM_RECTS=$4 item_tries=1 item_rect history_table_header_3)"
    x=$title_x w=24
  fi
  crop "$3" "$w" "$h" "$x" "$y" "$world/glyph-raw.png" &&
    convert "$world/glyph-raw.png" -colorspace gray -threshold 40% -trim +repage "$5"
}

# glyph_row_whole POSITION RECTS: the row's link lies wholly between the
# table's header row and the bottom of its area (a row half scrolled out
# of view is noted with its whole rectangle).
glyph_row_whole() {
  awk -v link="history_table_link_$1" '
    $1 == "history_table_column_0" { top = $3 + $5 }
    $1 == "table_area" { bottom = $3 + $5 }
    $1 == link { y = $3; h = $5; found = 1 }
    END { exit !(found && top && bottom && y >= top && y + h <= bottom) }' "$2"
}

# glyph_differs A B: the text's pictures differ in size or in more than 3
# pixels.
glyph_differs() {
  [[ "$(identify -format %wx%h "$1")" != "$(identify -format %wx%h "$2")" ]] || differs "$1" "$2" 3
}
glyph_same() { ! glyph_differs "$@"; }

# check_glyph_cells SAMPLES ARTIFACTS [NOT_DRAWABLE]: after glyph_shots,
# checks every sample's title and URL cell against the control's (the
# sample "replacement", on top): the character beyond 16 bits
# ("astral_emoji") must be drawn as the missing glyph, every other sample
# from a real glyph. NOT_DRAWABLE, a file of "NAME REASON" lines, lists the
# samples no font of this system has: each is skipped with its reason
# printed (after skip_label, default "skipped"), and one that is drawn from
# a real glyph after all fails, as does a name that is no sample, so the
# list stays true.
check_glyph_cells() {
  local samples=$1 artifacts=$2 not_drawable=${3:-/dev/null}
  local control position name kind reason shot rects cell_png
  control=$(awk '$2 == "replacement" { print $1 }' "$samples")
  check "control row wholly in view" glyph_row_whole "$control" "$artifacts/glyph-rects.txt"
  for kind in title url; do
    check "control $kind cell" glyph_cell $kind "$control" "$artifacts/glyphs.png" \
      "$artifacts/glyph-rects.txt" "$world/control-$kind.png"
  done
  while read -r position name _; do
    [[ $name == replacement ]] && continue
    reason=$(awk -v n="$name" '$1 == n { sub(/^[^ ]+ +/, ""); print; exit }' "$not_drawable")
    shot=$artifacts/glyphs.png rects=$artifacts/glyph-rects.txt
    if ! glyph_row_whole "$position" "$rects"; then
      shot=$artifacts/glyphs-end.png rects=$artifacts/glyph-rects-end.txt
      glyph_row_whole "$position" "$rects" || { check "$name: row wholly in view" false; continue; }
    fi
    for kind in title url; do
      cell_png=$artifacts/$name-$kind.png
      glyph_cell $kind "$position" "$shot" "$rects" "$cell_png" ||
        { check "$name $kind: cell in view" false; continue; }
      if [[ $name == astral_emoji ]]; then
        check "$name $kind: drawn as the missing glyph (16-bit characters only)" \
          glyph_same "$cell_png" "$world/control-$kind.png"
      elif [[ -n $reason ]]; then
        if glyph_differs "$cell_png" "$world/control-$kind.png"; then
          check "$name $kind: listed as not drawable ($reason), yet drawn from a real glyph" false
        else
          echo "${skip_label:-skipped}: the glyph of $name in the $kind cell ($reason)"
        fi
      else
        check "$name $kind: drawn from a real glyph" \
          glyph_differs "$cell_png" "$world/control-$kind.png"
      fi
    done
  done <"$samples"
  while read -r name _; do
    [[ -z $name ]] && continue
    check "the not-drawable list's $name is a sample" \
      awk -v n="$name" '$2 == n { f = 1 } END { exit !f }' "$samples"
  done <"$not_drawable"
}

# check_export_whole SAMPLES CSV: the CSV export holds every sample's URL
# whole, the missing glyph's too.
check_export_whole() {
  local name text
  while read -r _ name text; do
    check "$name: whole in the CSV export" grep -qF "$text/page" "$2"
  done <"$1"
}
