# shellcheck shell=bash
# Helpers of the tests that run the Windows program under Wine in a real
# window, sourced after ../window/window_lib.sh:
#   . "$(dirname "$0")/wine_lib.sh"
# They need DISPLAY (an Xvfb) and WINEPREFIX, which scripts/test-windows
# provide.

# winpath PATH: the Windows name of a Unix path (Wine shows the Unix root
# as drive Z:).
winpath() { echo "Z:${1//\//\\}"; }

# launch_line EXE LOCAL TMP: the cmd line that starts the program EXE with
# LOCAL as its local application data, TMP as its temporary folder, and
# $world/roaming and $world/home as its roaming application data and user
# profile; it writes where it drew its named items to CORVANE_ITEM_RECTS,
# which the clicks aim at. Wine sets these variables from its prefix over
# what the Unix side passes, so cmd sets them for the program (`wine cmd /c
# LINE` ends with the program's exit status); the file's Windows name goes
# the same way, not through the environment.
launch_line() {
  local line="set LOCALAPPDATA=$(winpath "$2")&& set APPDATA=$(winpath "$world/roaming")"
  line+="&& set USERPROFILE=$(winpath "$world/home")&& set TMP=$(winpath "$3")"
  line+="&& set TEMP=$(winpath "$3")"
  line+="&& set CORVANE_ITEM_RECTS=$(winpath "$CORVANE_ITEM_RECTS")&& $(winpath "$(realpath "$1")")"
  echo "$line"
}
