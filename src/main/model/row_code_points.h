// The characters one profile's rows bring, noted as they arrive so that the
// font atlas can be given them before they are drawn.
#pragma once

#include "extract/records.h"
#include "main/text/code_points.h"

namespace corvane {

// Notes every text the tables, their tooltips and the warnings list can
// show from `artifacts` (browser and profile labels included).
void note_row_code_points(CodePointSet& set, const ProfileArtifacts& artifacts);

}  // namespace corvane
