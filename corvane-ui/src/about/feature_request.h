// The feature request: a short JSON object posted to the server.
//
// The body goes through a file in the temporary folder (it holds the user's
// e-mail address): created under a new name, readable by its owner only, and
// removed after the request whatever happened, a failure of this program
// included. curl's output is held up to CURL_OUTPUT_LIMIT; an answer without
// end stops it and fails the request. Success is an HTTP status from
// 200 to 299; every failure is one line in diagnostics.log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "about/server.h"
#include "platform/child_process.h"

namespace corvane {

// `text` escaped for a JSON string: quotation mark, backslash, TAB, LF and CR
// as \" \\ \t \n \r, other characters below U+0020 as \u00xx (lowercase
// hexadecimal); everything else, "/", U+007F and non-ASCII included, as is.
std::string json_escape(std::string_view text);

// The request body: {"product":..,"version":..,"email":..,"request":..} with
// no white space between its parts.
std::string feature_request_body(std::string_view product_id, std::string_view version,
                                 std::string_view email, std::string_view request);

// The status after the last "HTTP_STATUS:" in curl's output, trimmed and
// read as a decimal unsigned 32-bit number; 0 when missing or unreadable.
std::uint32_t http_status_of(std::string_view out);

// What a finished curl run of the request comes to: none when the status
// after the last "HTTP_STATUS:" in its output is from 200 to 299 (curl's exit
// code is not looked at), otherwise the failure's log line
// "feature-request: exit={} http_status={} body_bytes={} stderr={}" with
// `body_bytes` and curl's standard error, trimmed.
std::optional<std::string> request_failure_line(const ChildOutput& run, std::size_t body_bytes);

// Posts the request to "/api/feature-request.php". `email` and `request` come
// trimmed by the caller; the e-mail may be empty.
Outcome send_feature_request(std::string_view product_id, std::string_view version,
                             std::string_view email, std::string_view request,
                             const ServiceOptions& options = {});

}  // namespace corvane
