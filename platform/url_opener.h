// Opening a web address in the user's default browser.
//
// The addresses come from the evidence under examination, so anything an
// attacker planted may be handed here. Only http and https addresses are
// ever passed on: a file:, javascript: or protocol-handler address, a bare
// path or a UNC path could run a program or reach a network share. The
// address is passed as one argument to the desktop's opener program, never
// through a shell, and the opener runs on its own: the caller never waits
// for it or for the browser it starts.
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace corvane {

// True when `url` begins with the scheme "http" or "https" (letter case
// ignored) followed by ':', and holds no NUL byte (which no argument can
// carry). Nothing else is checked: the rest of the text goes to the browser
// unchanged.
bool is_web_url(std::string_view url);

// `url` as the opener is given it: with only what would cut or end an
// argument of a command line changed, so that to a browser it names the same
// scheme and host. Blanks, quotation marks, DEL and the C0 controls other
// than TAB, LF and CR are written as %XX (a browser writes them so itself,
// or refuses them in a host either way); TAB, LF and CR, and C0 controls and
// blanks at the end, are left out, as a browser's parser leaves them out.
// Everything else is kept as it stands: '%', '\', '@', '<', '|', non-ASCII.
// A '\' written as %5C would change the host: a browser reads
// "https://a.example\@b.example/" as the host a.example, and
// "https://a.example%5C@b.example/" as b.example. Why the quotation mark
// matters: on Windows the shell puts the address into the browser's command
// line between quotes, and a '"' from the evidence would end them and add
// arguments of its own; some openers split the address at blanks.
std::string url_for_opener(std::string_view url);

// Starts the opener program ("xdg-open", looked up as run_program looks up
// programs, so never in the current folder; on Windows the shell's "open" of
// the address, on a thread of its own) with url_for_opener(`url`) as its one
// argument, in a session of its own, and returns without waiting; the
// finished opener is reaped in the background. Fails, without starting
// anything, when `url` is not a web URL, or with the system's message when
// the opener cannot be started. Whether the browser opened is not known.
std::expected<void, std::string> open_url(std::string_view url);

}  // namespace corvane
