// The maker's web server and how the kit talks to it: every network access
// is one run of the curl tool, always over HTTPS.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// What an install or a feature request came to; the cause of a failure is
// in diagnostics.log.
enum class Outcome { Success, Failure };

// The server's address, scheme and host, without a trailing "/".
inline constexpr std::string_view DEFAULT_SERVER_BASE = "https://corvane.com";

// What the services need beyond their inputs. The defaults are the product's;
// tests point `server_base` at a local server and shorten the time limits.
struct ServiceOptions {
    std::string server_base = std::string(DEFAULT_SERVER_BASE);
    std::chrono::milliseconds check_time_limit{8000};
    std::chrono::milliseconds download_time_limit{120000};
    std::chrono::milliseconds request_time_limit{30000};
};

// The most of curl's output a service holds in memory; curl is stopped past
// it and the run counts as the service's failure. Far more than any answer
// the services take (a version text of at most 256 bytes, a request's short
// answer and status, curl's error messages), and still little: a server may
// send without end. The install's download goes to its file, not here.
inline constexpr std::size_t CURL_OUTPUT_LIMIT = 64 * 1024;

// `path` with its first "{}" replaced by `product_id`, after the base.
std::string server_url(const ServiceOptions& options, std::string_view path,
                       std::string_view product_id);

// The product page opened in the user's browser.
std::string product_page_url(const ServiceOptions& options);

// "{product id}/{version}", sent as the user agent of every request.
std::string user_agent(std::string_view product_id, std::string_view version);

// The arguments every curl run starts with: ignore any curl configuration
// file (it is not ours and could redirect or weaken the request), and allow
// HTTPS alone, for the request and for every redirect.
std::vector<std::string> curl_safety_arguments();

// A time limit as curl's --max-time takes it: whole seconds ("8"), or
// seconds with three decimals when it is not whole.
std::string curl_seconds(std::chrono::milliseconds limit);

// An exit code as the log lines write it: "Some(22)", or "None" when the
// process was ended by a signal.
std::string exit_code_text(std::optional<int> code);

}  // namespace corvane
