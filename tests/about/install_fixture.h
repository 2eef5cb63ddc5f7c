// The automatic install's tests: the private update folder in the test's
// temporary folder and the download's place in it.
#pragma once

#include "service_fixture.h"

namespace corvane::test {

inline constexpr const char* INSTALL_ID = "corvane-browser-viewer";

// The update folder and download of a test whose temporary folder is `temp`.
inline fs::path update_folder_in(const fs::path& temp) { return temp / "corvane-update"; }
inline fs::path download_in(const fs::path& temp) {
    return update_folder_in(temp) / "corvane-browser-viewer.exe";
}

// Against the servers, with the real curl.
class Install : public ServiceTest {
  protected:
    fs::path folder() const { return update_folder_in(temp()); }
    fs::path target() const { return download_in(temp()); }
};

// What follows a passed verification, which needs neither.
class AfterVerification : public NoServer {
  protected:
    fs::path folder() const { return update_folder_in(temp()); }
    fs::path target() const { return download_in(temp()); }
};

}  // namespace corvane::test
