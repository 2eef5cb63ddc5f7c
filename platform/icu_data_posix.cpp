#include "platform/icu_data.h"

namespace corvane {

// The system's ICU brings its own data library.
std::expected<void, std::string> load_program_icu_data() { return {}; }

}  // namespace corvane
