/*
 * Builds what every curl run to the server shares: URLs on the configured base, the user agent,
 * the leading safety arguments, curl's seconds form of a time limit and the exit-code text for log
 * lines.
 */
#include "about/server.h"

#include <fmt/format.h>

namespace corvane {

std::string server_url(const ServiceOptions& options, std::string_view path,
                       std::string_view product_id) {
    std::string filled(path);
    // Only the first "{}" is filled: "/api/{}/latest" with product "abc" becomes
    // "/api/abc/latest".
    if (std::size_t at = filled.find("{}"); at != std::string::npos)
        filled.replace(at, 2, product_id);
    return options.server_base + filled;
}

std::string product_page_url(const ServiceOptions& options) {
    return options.server_base + "/pages/tools.html";
}

std::string user_agent(std::string_view product_id, std::string_view version) {
    return fmt::format("{}/{}", product_id, version);
}

std::vector<std::string> curl_safety_arguments() {
    // -q only works as the very first argument.
    return {"-q", "--proto", "=https", "--proto-redir", "=https"};
}

// 8000 ms gives "8", 1500 gives "1.500" and 250 gives "0.250".
std::string curl_seconds(std::chrono::milliseconds limit) {
    long long ms = limit.count();
    if (ms % 1000 == 0) return std::to_string(ms / 1000);
    return fmt::format("{}.{:03}", ms / 1000, ms % 1000);
}

std::string exit_code_text(std::optional<int> code) {
    return code ? fmt::format("Some({})", *code) : std::string("None");
}

}  // namespace corvane
