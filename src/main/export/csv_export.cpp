#include "main/export/csv_export.h"

// Not written yet: the export comes with its file formats.
namespace corvane {

void export_csv(ViewerApp&) {}

}  // namespace corvane
