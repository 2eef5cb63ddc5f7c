// CSV export of the current table.
#pragma once

#include "main/model/viewer_app.h"

namespace corvane {

// Writes the current tab's filtered rows, in display order, to its file in
// the Documents folder and reports the outcome in `app.status`.
void export_csv(ViewerApp& app);

}  // namespace corvane
