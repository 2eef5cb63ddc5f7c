// The CSV export on Windows: what differs from POSIX is the system's own
// text for a failed step.
#include <windows.h>

#include "export_fixture.h"
#include "platform/wide_text_win.h"

namespace corvane {

// MoveFileExW cannot put a file in a folder's place: ERROR_ACCESS_DENIED,
// in the system's own words (Wine's differ from Windows', so they are asked
// for rather than written here).
std::string folder_in_the_way_cause() { return win32_error_text(ERROR_ACCESS_DENIED); }

}  // namespace corvane
