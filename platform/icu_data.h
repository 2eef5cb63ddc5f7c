// The data ICU reads its zone rules (and locale data) from.
//
// The Linux program links the system's ICU, whose data library carries
// every zone. The Windows program is linked statically with ICU's empty
// stub data and ships ICU's data file beside the executable instead; without
// it a chosen display zone would silently read as UTC.
#pragma once

#include <expected>
#include <string>

namespace corvane {

// Hands ICU its data before anything else uses ICU. On Windows: maps the
// data file ("icudt72l.dat" for ICU 72) from the running executable's folder
// read-only for the rest of the process (through the wide-character APIs, so
// any folder name works) and gives it to ICU. On POSIX nothing is needed and
// it always succeeds. Fails with the cause when the file cannot be mapped or
// ICU refuses it; ICU then works without data (zones read as UTC).
std::expected<void, std::string> load_program_icu_data();

}  // namespace corvane
