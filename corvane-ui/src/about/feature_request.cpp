/*
 * Sends a feature request to the server as one curl POST and reduces the run to Success or
 * Failure. The request text, e-mail, product and version are escaped into a compact JSON body.
 * That body is written to a newly named private file in the temporary folder, recorded as live,
 * and curl reads the body from that file. curl prints the HTTP status after a marker, and
 * http_status_of and request_failure_line decide the outcome from it. Each failure path goes
 * through fail, which writes one diagnostics line. BodyFile removes the file on every return after
 * it is made.
 */
#include "about/feature_request.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <exception>
#include <filesystem>
#include <system_error>

#include "about/settings.h"
#include "about/text_rules.h"
#include "platform/child_process.h"
#include "platform/live_temp_files.h"
#include "platform/private_files.h"
#include "platform/temp_file.h"

namespace corvane {
using namespace kit_text;
namespace fs = std::filesystem;
namespace {

// Must match the text of the -w format given to curl below; the status is read after its last
// occurrence, so the same text echoed earlier in the server's answer is not taken.
constexpr std::string_view kMarker = "HTTP_STATUS:";

long long nanoseconds_now() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    // A clock set before the epoch gives 0 rather than a negative stamp in the file name.
    return ns < 0 ? 0 : ns;
}

// Logs the message and yields Failure, so each failure path of the request is a single return.
Outcome fail(std::string_view message) {
    append_diagnostic(message);
    return Outcome::Failure;
}

// Writes the body under a new name. A name someone else already holds is
// left alone and the next nanosecond tried; a file this call created but
// could not fill is removed again.
std::expected<fs::path, std::string> write_body_file(std::string_view product_id,
                                                     std::string_view body) {
    auto temp = temp_folder();
    if (!temp) return std::unexpected(temp.error());
    // The stamp only grows: if the clock has not moved since the last try (now 1000, stamp 1000),
    // the next name uses 1001, so every attempt tries a new name.
    long long stamp = nanoseconds_now();
    std::string last_error;
    for (int attempt = 0; attempt < 16; ++attempt) {
        long long now = nanoseconds_now();
        stamp = now > stamp ? now : stamp + 1;
        fs::path path = *temp / fmt::format("corvane-feature-{}-{}.json", product_id, stamp);
        // Recorded as live while it exists, so a process that ends while the
        // request runs (a finished install) still removes it.
        std::expected<void, NewFileError> written;
        // The callback reports whether a file now exists at the path, whether it was filled or
        // not; a refusal from the live-file registry ends the call at once, without trying further
        // names.
        const bool allowed = live_temp_files().create(path, [&] {
            written = write_new_private_file(path, body);
            return written.has_value() || written.error().created;
        });
        if (!allowed) return std::unexpected(std::string("the program is ending"));
        // The path is returned still recorded as live; its removal is left to BodyFile.
        if (written) return path;
        last_error = written.error().message;
        // A file that was created but not filled is removed and dropped from the live record
        // before the next name is tried.
        if (written.error().created) live_temp_files().remove(path);
        // Only a taken name is worth another try; any other error stops the loop after that
        // attempt.
        if (!written.error().name_taken) break;
    }
    // After 16 taken names, or on the first other error, the last error message is returned.
    return std::unexpected(last_error);
}

// Removes the body file when the request ends, whichever way it ends.
class BodyFile {
  public:
    explicit BodyFile(fs::path path) : path_(std::move(path)) {}
    ~BodyFile() { live_temp_files().remove(path_); }
    // Not copyable, so the file is removed once, by the one owner.
    BodyFile(const BodyFile&) = delete;
    BodyFile& operator=(const BodyFile&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

}  // namespace

std::string json_escape(std::string_view text) {
    std::string out;
    // The input's size is a lower bound for the output, so one allocation covers text that needs
    // no escapes.
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
                else
                    out += c;
        }
    }
    return out;
}

std::string feature_request_body(std::string_view product_id, std::string_view version,
                                 std::string_view email, std::string_view request) {
    // Doubled braces are fmt's literal braces. Product "x", version "1.2", an empty e-mail and
    // request "hi" give {"product":"x","version":"1.2","email":"","request":"hi"}.
    return fmt::format(R"({{"product":"{}","version":"{}","email":"{}","request":"{}"}})",
                       json_escape(product_id), json_escape(version), json_escape(email),
                       json_escape(request));
}

// "ok HTTP_STATUS:201\n" gives 201 after trimming. "HTTP_STATUS:2x" leaves unread characters, a
// number too large for 32 bits sets an error, and a marker with nothing after it is empty; all
// three give 0.
std::uint32_t http_status_of(std::string_view out) {
    std::size_t at = out.rfind(kMarker);
    if (at == std::string_view::npos) return 0;
    std::string_view rest = trim_white_space(out.substr(at + kMarker.size()));
    std::uint32_t status = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), status);
    if (ec != std::errc() || end != rest.data() + rest.size() || rest.empty()) return 0;
    return status;
}

// A missing or unreadable status is 0, which is outside 200 to 299, so it counts as a failure.
std::optional<std::string> request_failure_line(const ChildOutput& run, std::size_t body_bytes) {
    std::uint32_t status = http_status_of(utf8_lossy(run.out));
    if (status >= 200 && status <= 299) return std::nullopt;
    return fmt::format("feature-request: exit={} http_status={} body_bytes={} stderr={}",
                       exit_code_text(run.exit_code), status, body_bytes,
                       trim_white_space(utf8_lossy(run.err)));
}

Outcome send_feature_request(std::string_view product_id, std::string_view version,
                             std::string_view email, std::string_view request,
                             const ServiceOptions& options) {
    // The body is built first so its size can go into a failure's log line; only the size is
    // logged, never the content.
    std::string body = feature_request_body(product_id, version, email, request);
    auto written = write_body_file(product_id, body);
    if (!written)
        return fail(fmt::format("feature-request body-tempfile write failed: {}", written.error()));
    // From here on, every return, the catch included, removes the body file.
    BodyFile body_file(std::move(*written));

    // The safety arguments go first, since curl takes -q only as its very first argument.
    std::vector<std::string> args = curl_safety_arguments();
    // -sS drops the progress output but keeps errors on standard error. -w prints the status
    // marker after the answer on standard output. --data-binary @path makes curl read the body
    // from the file, so the e-mail is not on the command line.
    args.insert(args.end(), {"-sS", "--max-time", curl_seconds(options.request_time_limit), "-X",
                             "POST", "-H", "Content-Type: application/json", "-w",
                             "HTTP_STATUS:%{http_code}", "-A", user_agent(product_id, version),
                             "--data-binary", fmt::format("@{}", body_file.path().string()),
                             server_url(options, "/api/feature-request.php", product_id)});
    std::expected<ChildOutput, ChildError> run;
    try {
        run = run_program("curl", args, {.output_limit = CURL_OUTPUT_LIMIT});
    } catch (const std::exception& e) {
        // Whatever this program failed at (memory, a thread), the request
        // fails and the body file, which holds the e-mail, goes with it.
        return fail(fmt::format("feature-request curl run failed: {}", e.what()));
    }
    // A run stopped past the output limit is checked before a plain spawn failure, since both
    // arrive as an error; the two are logged differently.
    if (!run && run.error().stopped)
        return fail(fmt::format("feature-request curl stopped: {}", run.error().message));
    if (!run)
        return fail(fmt::format("feature-request curl spawn failed: {}", run.error().message));
    if (auto failure = request_failure_line(*run, body.size())) return fail(*failure);
    // Reached only when the status is from 200 to 299, whatever curl's exit code was.
    return Outcome::Success;
}

}  // namespace corvane
