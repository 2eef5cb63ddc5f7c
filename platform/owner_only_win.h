// Security for files and folders that are the current user's alone.
#pragma once

#include <windows.h>

#include <vector>

namespace corvane {

// A security descriptor whose protected DACL lets only the current user in:
// the parent folder's inherited entries (administrators, SYSTEM, or whatever
// a redirected TEMP carries) do not reach what it is applied to. attributes()
// is null when the user's token could not be read (GetLastError says why).
class OwnerOnly {
  public:
    OwnerOnly();
    OwnerOnly(const OwnerOnly&) = delete;
    OwnerOnly& operator=(const OwnerOnly&) = delete;
    SECURITY_ATTRIBUTES* attributes() { return ready_ ? &attributes_ : nullptr; }
    // The current user's SID and the owner-only DACL, valid while this object
    // lives; null when not ready.
    PSID user() { return ready_ ? reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid : nullptr; }
    PACL acl() { return ready_ ? reinterpret_cast<ACL*>(acl_.data()) : nullptr; }

  private:
    std::vector<unsigned char> user_;
    std::vector<unsigned char> acl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
    bool ready_ = false;
};

}  // namespace corvane
