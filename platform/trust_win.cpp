/*
 * Decides whether a downloaded executable may be started on Windows. The system's Authenticode
 * check of the download runs first, then the signer of the running program and the signer of the
 * download are each read from their embedded signatures. Success needs all three steps to pass and
 * the two signers to share both subject name and public key. Each failure becomes a message that
 * begins "signature check failed" and says which step refused.
 */
#include <windows.h>
// After windows.h:
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include "platform/child_process.h"
#include "platform/trust.h"
#include "platform/wide_text_win.h"

namespace corvane {
namespace fs = std::filesystem;
namespace {

// Gives readable text for the trust results most often seen; any other status goes to the general
// Windows message lookup, its bits reinterpreted as unsigned.
std::string hresult_text(LONG status) {
    switch (status) {
        case TRUST_E_NOSIGNATURE:
            return "the file is not signed (TRUST_E_NOSIGNATURE)";
        case TRUST_E_BAD_DIGEST:
            return "the file does not match its signature (TRUST_E_BAD_DIGEST)";
        case CERT_E_UNTRUSTEDROOT:
            return "the signature chains to an untrusted root (CERT_E_UNTRUSTEDROOT)";
        case CERT_E_EXPIRED:
            return "the signing certificate has expired (CERT_E_EXPIRED)";
        case TRUST_E_EXPLICIT_DISTRUST:
            return "the signature is explicitly distrusted (TRUST_E_EXPLICIT_DISTRUST)";
        default:
            return win32_error_text(static_cast<unsigned long>(status));
    }
}

// The system's own Authenticode verification of `file`, without any user
// interface and checking the whole chain for revocation.
LONG verify_signature(const fs::path& file) {
    WINTRUST_FILE_INFO file_info{};
    file_info.cbStruct = sizeof file_info;
    file_info.pcwszFilePath = file.c_str();
    WINTRUST_DATA data{};
    data.cbStruct = sizeof data;
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &file_info;
    // The verify call keeps state inside WinTrust; the second call with the close action releases
    // it. Only the first call's status is returned, and the second call's result is ignored.
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    LONG status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    return status;
}

// The signer of a file's embedded signature: its subject name and its
// public key, which together name the publisher.
struct Signer {
    std::wstring subject;
    std::vector<unsigned char> public_key;
};

// Reads only the first signer (index 0) of the embedded PKCS#7 signature. Its certificate is found
// in the message's own store by issuer and serial number. The result is empty when the file has no
// embedded signature, the signer info cannot be read, or no certificate matches.
std::optional<Signer> signer_of(const fs::path& file) {
    HCERTSTORE store = nullptr;
    HCRYPTMSG message = nullptr;
    if (!CryptQueryObject(CERT_QUERY_OBJECT_FILE, file.c_str(),
                          CERT_QUERY_CONTENT_FLAG_PKCS7_SIGNED_EMBED, CERT_QUERY_FORMAT_FLAG_BINARY,
                          0, nullptr, nullptr, nullptr, &store, &message, nullptr))
        return std::nullopt;
    std::optional<Signer> signer;
    DWORD size = 0;
    // Two calls: the first asks only for the size of the signer info, and the second fills a
    // buffer of that size.
    if (CryptMsgGetParam(message, CMSG_SIGNER_INFO_PARAM, 0, nullptr, &size) && size > 0) {
        std::vector<unsigned char> buffer(size);
        if (CryptMsgGetParam(message, CMSG_SIGNER_INFO_PARAM, 0, buffer.data(), &size)) {
            auto* info = reinterpret_cast<CMSG_SIGNER_INFO*>(buffer.data());
            CERT_INFO wanted{};
            wanted.Issuer = info->Issuer;
            wanted.SerialNumber = info->SerialNumber;
            PCCERT_CONTEXT cert =
                CertFindCertificateInStore(store, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                                           CERT_FIND_SUBJECT_CERT, &wanted, nullptr);
            if (cert) {
                Signer s;
                // The count includes the terminating NUL, so `subject` ends in an L'\0'. Both
                // signers are read this way, so the comparison is unaffected.
                DWORD n =
                    CertGetNameStringW(cert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
                s.subject.resize(n);
                CertGetNameStringW(cert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr,
                                   s.subject.data(), n);
                // The key bytes are copied out because the certificate context is freed just
                // below.
                const CRYPT_BIT_BLOB& key = cert->pCertInfo->SubjectPublicKeyInfo.PublicKey;
                s.public_key.assign(key.pbData, key.pbData + key.cbData);
                signer = std::move(s);
                CertFreeCertificateContext(cert);
            }
        }
    }
    // Reached on every path after a successful query, including when no signer was found, so the
    // message and store are always closed.
    CryptMsgClose(message);
    CertCloseStore(store, 0);
    return signer;
}

}  // namespace

std::expected<void, std::string> verify_same_publisher(const fs::path& downloaded) {
    const LONG status = verify_signature(downloaded);
    // ERROR_SUCCESS is zero, the value WinVerifyTrust returns when it accepts the signature.
    if (status != ERROR_SUCCESS)
        return std::unexpected("signature check failed: " + hresult_text(status));
    auto running = current_executable();
    if (!running)
        return std::unexpected("signature check failed: the running program cannot be found: " +
                               running.error());
    // An unsigned running program has no publisher to compare with: such a
    // build never installs anything.
    auto ours = signer_of(*running);
    if (!ours)
        return std::unexpected(std::string(
            "signature check failed: the running program is not signed, so no publisher can be "
            "compared"));
    auto theirs = signer_of(downloaded);
    if (!theirs)
        return std::unexpected(
            std::string("signature check failed: the download's signer cannot "
                        "be read"));
    // The same key is the same publisher; the name alone could be had by
    // anyone a certificate authority also served.
    if (ours->public_key != theirs->public_key || ours->subject != theirs->subject)
        return std::unexpected("signature check failed: the download is signed by " +
                               to_utf8(theirs->subject) + ", not by " + to_utf8(ours->subject));
    // The download passed system verification and its signer matches the running program's signer
    // in both key and name.
    return {};
}

}  // namespace corvane
