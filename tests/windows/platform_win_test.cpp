// The Win32 layers where they differ from POSIX: wide names, the Windows
// environment, exclusive private copies, reparse points, the system's zone,
// the shell's opening of a web address.
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "discovery/profile_search.h"
#include "platform/env.h"
#include "platform/files.h"
#include "platform/files_win.h"
#include "platform/local_time.h"
#include "platform/private_files.h"
#include "platform/replace_file.h"
#include "platform/temp_file.h"
#include "platform/url_opener.h"
#include "platform/wide_text_win.h"
#include "support/fixtures.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// A fresh folder in the temporary folder, removed with the object, whose
// files are made with their bytes.
class Folder : public test::TempTree {
  public:
    // Takes the full path from TempTree::file and writes `bytes` there, so the empty default gives
    // an empty file; the path is returned for callers to open or compare.
    fs::path file(const fs::path& rel, const std::string& bytes = {}) const {
        const fs::path p = TempTree::file(rel);
        test::write_file(p, bytes);
        return p;
    }
};

std::string read_all(const fs::path& p) { return test::read_file(p); }

// Names with letters outside every ANSI code page.
const std::u8string kNonAscii = u8"Jürgen-Ωμέγα-日本";

// A path built from UTF-8 code units becomes the native wide name, so every letter of kNonAscii
// reaches the file system unchanged.
fs::path u8path(const std::u8string& s) { return fs::path(s); }

// env_var reads the wide variable and gives UTF-8 back; the cases are a non-ASCII value, an empty
// value, a removed variable and a 5000-character value.
TEST(EnvWin, ValuesAreTheVariablesThemselvesAsUtf8) {
    // The UTF-8 bytes are widened first so the variable is set through the wide API, apart from
    // any ANSI code page.
    const std::wstring value = to_wide(std::string(kNonAscii.begin(), kNonAscii.end()));
    ASSERT_TRUE(SetEnvironmentVariableW(L"CORVANE_TEST_VALUE", value.c_str()));
    EXPECT_EQ(env_var("CORVANE_TEST_VALUE"), std::string(kNonAscii.begin(), kNonAscii.end()));

    ASSERT_TRUE(SetEnvironmentVariableW(L"CORVANE_TEST_VALUE", L""));
    EXPECT_EQ(env_var("CORVANE_TEST_VALUE"), std::string()) << "an empty value counts as set";

    // A null value deletes the variable, which must then read as absent rather than empty.
    ASSERT_TRUE(SetEnvironmentVariableW(L"CORVANE_TEST_VALUE", nullptr));
    EXPECT_EQ(env_var("CORVANE_TEST_VALUE"), std::nullopt);

    // A long value takes the second, sized read.
    const std::wstring long_value(5000, L'ß');
    ASSERT_TRUE(SetEnvironmentVariableW(L"CORVANE_TEST_VALUE", long_value.c_str()));
    EXPECT_EQ(env_var("CORVANE_TEST_VALUE"), to_utf8(long_value));
    // Removed again so later tests in this process do not see it.
    SetEnvironmentVariableW(L"CORVANE_TEST_VALUE", nullptr);
}

// Only the name asked for is read: with USERPROFILE removed and HOME set, env_var must still
// report USERPROFILE absent.
TEST(EnvWin, WindowsNamesHaveNoFallback) {
    // Saved before removal so it can be put back for the tests that follow in this process.
    const std::optional<std::string> saved = env_var("USERPROFILE");
    SetEnvironmentVariableW(L"HOME", L"C:\\home-is-not-userprofile");
    SetEnvironmentVariableW(L"USERPROFILE", nullptr);
    EXPECT_EQ(env_var("USERPROFILE"), std::nullopt);
    // Restored only when it existed before; HOME, set here, is then removed.
    if (saved) SetEnvironmentVariableW(L"USERPROFILE", to_wide(*saved).c_str());
    SetEnvironmentVariableW(L"HOME", nullptr);
}

// classify_entry turns a listing's attribute bits and reparse tag into folder and link flags;
// junctions and symbolic links come out as links and not folders, so a walk never descends into
// them.
TEST(FilesWin, OnlyNameSurrogateReparsePointsAreLinks) {
    struct Case {
        const char* what;
        DWORD attributes;
        DWORD tag;
        bool folder;
        bool link;
    };
    const Case cases[] = {
        {"plain folder", FILE_ATTRIBUTE_DIRECTORY, 0, true, false},
        {"plain file", FILE_ATTRIBUTE_ARCHIVE, 0, false, false},
        {"junction", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT,
         IO_REPARSE_TAG_MOUNT_POINT, false, true},
        {"folder symbolic link", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT,
         IO_REPARSE_TAG_SYMLINK, false, true},
        {"file symbolic link", FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_SYMLINK, false, true},
        // Placeholders and deduplicated files hold what they show: walked.
        {"cloud placeholder folder", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT,
         0x9000001A /* IO_REPARSE_TAG_CLOUD_1 */, true, false},
        {"deduplicated file", FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_DEDUP, false, false},
        // The tag is meaningless without the reparse attribute.
        {"stale tag", FILE_ATTRIBUTE_DIRECTORY, IO_REPARSE_TAG_SYMLINK, true, false},
    };
    for (const Case& c : cases) {
        const EntryKind kind = classify_entry(c.attributes, c.tag);
        EXPECT_EQ(kind.is_folder, c.folder) << c.what;
        EXPECT_EQ(kind.is_link, c.link) << c.what;
    }
}

// Three entries are made: a non-ASCII file, a non-ASCII folder and an empty "plain" file; the
// listing must name each so it reopens, and count exactly one folder.
TEST(FilesWin, ListingsKeepWideNamesAndTellFoldersFromFiles) {
    Folder t;
    t.file(u8path(kNonAscii + u8".txt"), "x");
    fs::create_directories(t.root() / u8path(kNonAscii));
    t.file("plain");
    auto entries = list_folder(t.root());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    int folders = 0;
    for (const FolderEntry& e : *entries) {
        EXPECT_FALSE(e.is_link) << path_bytes(e.name);
        // A bool adds as 0 or 1, so this counts the folders.
        folders += e.is_folder;
        EXPECT_TRUE(fs::exists(t.root() / e.name)) << path_bytes(e.name);
    }
    EXPECT_EQ(folders, 1);

    const fs::path folder = t.root() / u8path(kNonAscii);
    EXPECT_TRUE(is_folder(folder));
    EXPECT_FALSE(is_file(folder));
    EXPECT_TRUE(is_file(t.root() / u8path(kNonAscii + u8".txt")));
    EXPECT_FALSE(is_folder(t.root() / u8path(kNonAscii + u8".txt")));
    // That folder was just made and holds nothing, so listing it succeeds with no entries.
    auto empty = list_folder(folder);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty()) << "an empty folder lists nothing";
    // A missing folder is a failure, not an empty listing.
    EXPECT_FALSE(list_folder(t.root() / "missing"));
    EXPECT_FALSE(is_file(t.root() / "missing"));
    EXPECT_FALSE(is_file("NUL")) << "a device holds no contents";
}

// path_bytes and path_from_bytes convert between wide paths and UTF-8; the non-ASCII name must
// come back the same both ways.
TEST(FilesWin, PathBytesAreUtf8BothWays) {
    const std::string utf8(kNonAscii.begin(), kNonAscii.end());
    EXPECT_EQ(path_bytes(u8path(kNonAscii)), utf8);
    EXPECT_EQ(path_from_bytes(utf8), u8path(kNonAscii));
    // An unpaired surrogate (possible in NTFS names) becomes U+FFFD.
    EXPECT_EQ(path_bytes(fs::path(std::wstring(L"a\xD800"
                                               L"b"))),
              "a\xEF\xBF\xBD"
              "b");

    Folder t;
    t.file(u8path(kNonAscii), "contents");
    // open_file must accept the wide name; reading up to 16 bytes gives exactly the 8 bytes of
    // "contents".
    std::FILE* f = open_file(t.root() / u8path(kNonAscii), "rb");
    ASSERT_NE(f, nullptr);
    char buffer[16] = {};
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, f), 8u);
    std::fclose(f);
}

// Makes `link` a junction to `target`; false when the file system or Wine
// cannot.
bool make_junction(const fs::path& link, const fs::path& target) {
    // A mount-point reparse point is set on an existing empty directory, so the link starts as a
    // plain folder.
    if (!CreateDirectoryW(link.c_str(), nullptr)) return false;
    // FILE_FLAG_BACKUP_SEMANTICS is needed to open a directory, and FILE_FLAG_OPEN_REPARSE_POINT
    // opens the folder itself rather than what it would point to.
    HANDLE h = CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const std::wstring substitute = L"\\??\\" + fs::absolute(target).native();
    const std::wstring print = fs::absolute(target).native();
    // Byte lengths without the NUL. For a target C:\t the print name is 4 characters, 8 bytes, and
    // the substitute 8 characters, 16 bytes, so the buffer is 8+8+16+2+8+2 = 44 bytes.
    const USHORT sub_bytes = static_cast<USHORT>(substitute.size() * sizeof(wchar_t));
    const USHORT print_bytes = static_cast<USHORT>(print.size() * sizeof(wchar_t));
    // REPARSE_DATA_BUFFER's mount-point form, laid out by hand (its
    // declaration is the driver kit's).
    std::vector<unsigned char> buffer(8 + 8 + sub_bytes + 2 + print_bytes + 2, 0);
    auto put16 = [&](std::size_t at, USHORT v) { std::memcpy(buffer.data() + at, &v, 2); };
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    // The header is the 4-byte tag, then the 16-bit data length and a reserved 16-bit field.
    std::memcpy(buffer.data(), &tag, 4);
    // The data length counts everything after the 8-byte header: 44 - 8 = 36 in the example above.
    put16(4, static_cast<USHORT>(buffer.size() - 8));
    // The substitute name starts at offset 0 of the path buffer; the print name follows it and its
    // NUL, hence offset sub_bytes + 2.
    put16(8, 0);
    put16(10, sub_bytes);
    put16(12, static_cast<USHORT>(sub_bytes + 2));
    put16(14, print_bytes);
    // The path buffer starts at 16, after the header and the four 16-bit offset and length fields;
    // the zero-filled vector already holds both terminating NULs.
    std::memcpy(buffer.data() + 16, substitute.data(), sub_bytes);
    std::memcpy(buffer.data() + 16 + sub_bytes + 2, print.data(), print_bytes);
    DWORD returned = 0;
    // FSCTL_SET_REPARSE_POINT turns the empty folder into the junction; the handle is closed
    // whatever the result.
    const bool ok =
        DeviceIoControl(h, FSCTL_SET_REPARSE_POINT, buffer.data(),
                        static_cast<DWORD>(buffer.size()), nullptr, 0, &returned, nullptr) != 0;
    CloseHandle(h);
    return ok;
}

// The deep walk must not enter a name-surrogate reparse point: through one
// it could loop, or leave the scanned drive.
void expect_walk_skips(const Folder& t, const fs::path& link) {
    // The listing must report the link as a link and not a folder; `seen` makes sure the entry was
    // listed at all.
    auto entries = list_folder(t.root());
    ASSERT_TRUE(entries);
    bool seen = false;
    for (const FolderEntry& e : *entries) {
        if (e.name != link.filename()) continue;
        seen = true;
        EXPECT_TRUE(e.is_link);
        EXPECT_FALSE(e.is_folder);
    }
    EXPECT_TRUE(seen);
    // With the link skipped, only real/Default is found, not a second copy reached through the
    // link.
    ProfileList found;
    std::uint32_t budget = 1000;
    deep_scan_for_profiles(found, t.root(), 0, budget);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, t.root() / "real" / "Default");
}

// The tree holds real/Default/History, which the deep walk finds as one profile; the junction
// points at real.
TEST(FilesWin, DeepWalkDoesNotFollowAJunction) {
    Folder t;
    t.file("real/Default/History");
    if (!make_junction(t.root() / "junction", t.root() / "real"))
        GTEST_SKIP() << "junctions cannot be made here (Wine does not support them): "
                     << win32_error_text(GetLastError());
    expect_walk_skips(t, t.root() / "junction");
}

TEST(FilesWin, DeepWalkDoesNotFollowASymbolicLink) {
    Folder t;
    t.file("real/Default/History");
    const fs::path link = t.root() / "link";
    // Success alone is not taken: the link must also resolve through fs::exists, or the test is
    // skipped.
    if (!CreateSymbolicLinkW(
            link.c_str(), (t.root() / "real").c_str(),
            SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
        !fs::exists(link))
        GTEST_SKIP() << "symbolic links cannot be made here (Wine's CreateSymbolicLinkW is a "
                        "stub, Windows needs developer mode): "
                     << win32_error_text(GetLastError());
    expect_walk_skips(t, link);
}

// An existing name must fail with name_taken set; a missing parent folder must fail with it clear.
TEST(TempFileWin, PrivateFilesAreCreatedExclusively) {
    Folder t;
    const fs::path p = t.root() / u8path(kNonAscii + u8".copy");
    ASSERT_TRUE(create_private_file(p));
    EXPECT_TRUE(fs::is_regular_file(p));
    auto again = create_private_file(p);
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.error().name_taken);
    EXPECT_FALSE(again.error().message.empty());
    auto no_folder = create_private_file(t.root() / "missing" / "x");
    ASSERT_FALSE(no_folder);
    EXPECT_FALSE(no_folder.error().name_taken);
}

TEST(TempFileWin, CopiesWholeBesideAWriterAndLeavesNothingOnFailure) {
    Folder t;
    // An odd length, 3 MiB plus 17 bytes, is no multiple of any power-of-two buffer size, so the
    // copy's last piece is a partial one.
    std::string big(3 * 1024 * 1024 + 17, '\0');
    // i * 31 truncated to char runs through every byte value, zero included, so the copy must be
    // byte-exact.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31);
    const fs::path source = t.file(u8path(kNonAscii + u8"-History"), big);
    // The browser keeps its database open for writing while we copy.
    HANDLE writer =
        CreateFileW(source.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    const fs::path copy = t.root() / "copy";
    // The copy is made while the write handle is still open; it is closed only afterwards.
    ASSERT_TRUE(copy_to_private_file(source, copy));
    CloseHandle(writer);
    EXPECT_EQ(read_all(copy), big);

    // The destination exists: untouched, and the caller is told to rename.
    const fs::path taken = t.file("taken", "keep me");
    auto over = copy_to_private_file(source, taken);
    ASSERT_FALSE(over);
    EXPECT_TRUE(over.error().name_taken);
    EXPECT_EQ(read_all(taken), "keep me");

    struct Case {
        const char* what;
        fs::path source;
    };
    fs::create_directories(t.root() / "folder");
    // Each of these sources must fail without name_taken, with a message, and leave no destination
    // file.
    const Case failures[] = {
        {"missing source", t.root() / "missing"},
        {"a folder", t.root() / "folder"},
        {"a device", fs::path("NUL")},
    };
    for (const Case& c : failures) {
        const fs::path dest = t.root() / (std::string("dest-") + c.what);
        auto r = copy_to_private_file(c.source, dest);
        ASSERT_FALSE(r) << c.what;
        EXPECT_FALSE(r.error().name_taken) << c.what;
        EXPECT_FALSE(r.error().message.empty()) << c.what;
        EXPECT_FALSE(fs::exists(dest)) << c.what << ": nothing left behind";
    }
}

TEST(TempFileWin, TheTemporaryFolderIsAFolder) {
    auto folder = temp_folder();
    ASSERT_TRUE(folder) << folder.error();
    EXPECT_TRUE(fs::is_directory(*folder));
}

// ensure_private_folder takes a new or existing folder and refuses a file; write_new_private_file
// never overwrites; append_to_file adds to the end; replace_file swaps the whole contents.
TEST(PrivateFilesWin, FoldersFilesAndAppends) {
    Folder folder;
    const fs::path mine = folder.root() / u8path(kNonAscii) / "updates";
    // Neither `mine` nor its non-ASCII parent exists yet, so success means both were made.
    ASSERT_TRUE(ensure_private_folder(mine).has_value());
    EXPECT_TRUE(ensure_private_folder(mine).has_value()) << "an existing own folder is taken";
    const fs::path file = folder.file("plain.txt", "x");
    auto refused = ensure_private_folder(file);
    ASSERT_FALSE(refused.has_value());
    // create_failed stays clear: the path exists, it is only not a folder.
    EXPECT_FALSE(refused.error().create_failed);
    EXPECT_NE(refused.error().message.find("not a folder"), std::string::npos);

    const fs::path fresh = mine / "install.bat";
    ASSERT_TRUE(write_new_private_file(fresh, "one").has_value());
    auto again = write_new_private_file(fresh, "two");
    ASSERT_FALSE(again.has_value());
    EXPECT_TRUE(again.error().name_taken);
    EXPECT_EQ(read_all(fresh), "one") << "an existing file is never opened";

    const fs::path log = mine / "diagnostics.log";
    ASSERT_TRUE(append_to_file(log, "a\n").has_value());
    ASSERT_TRUE(append_to_file(log, "b\n").has_value());
    EXPECT_EQ(read_all(log), "a\nb\n");
    ASSERT_TRUE(replace_file(log, "c").has_value());
    EXPECT_EQ(read_all(log), "c");

    // The closing listing checks that neither the write check nor replace_file left any temporary
    // file in the folder.
    ASSERT_TRUE(check_folder_writable(mine).has_value());
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(mine))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"diagnostics.log", "install.bat"}))
        << "the write check and the replacement leave nothing behind";
}

TEST(FilesWin, ReadRegularFileReadsFilesOnly) {
    Folder folder;
    // The contents hold a NUL, so a read that stopped at the first zero byte would be caught.
    const fs::path file = folder.file(u8path(kNonAscii + u8".txt"), std::string("a\0b", 3));
    auto read = read_regular_file(file);
    ASSERT_TRUE(read.has_value()) << read.error().message;
    EXPECT_EQ(*read, std::string("a\0b", 3));
    EXPECT_FALSE(is_link(file));
    struct Case {
        fs::path path;
        FileReadProblem want;
    };
    // Missing paths, even below a missing folder, read as Absent; a folder and the NUL device
    // exist but are NotRegular.
    const Case cases[] = {
        {folder.root() / "missing", FileReadProblem::Absent},
        {folder.root() / "missing" / "below", FileReadProblem::Absent},
        {folder.root(), FileReadProblem::NotRegular},
        {L"NUL", FileReadProblem::NotRegular},
    };
    for (const Case& c : cases) {
        auto got = read_regular_file(c.path);
        ASSERT_FALSE(got.has_value()) << c.path.string();
        EXPECT_EQ(got.error().problem, c.want) << c.path.string();
    }
}

// Three writes to one name: creation, a 2 MiB replacement and an empty one; afterwards the folder
// must hold that one file only.
TEST(ReplaceFileWin, NewAndExistingFilesGetTheBytesAndNoSiblingStays) {
    Folder t;
    const fs::path fresh = t.root() / u8path(kNonAscii + u8".csv");
    ASSERT_TRUE(replace_file_contents(fresh, "first"));
    EXPECT_EQ(read_all(fresh), "first");
    const std::string big(2 * 1024 * 1024, 'z');
    ASSERT_TRUE(replace_file_contents(fresh, big));
    EXPECT_EQ(read_all(fresh), big);
    ASSERT_TRUE(replace_file_contents(fresh, ""));
    EXPECT_EQ(read_all(fresh), "");
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(t.root())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1u) << "the new file's sibling is renamed, never left";

    // A missing parent folder makes the write fail with a non-empty message.
    auto failed = replace_file_contents(t.root() / "missing" / "x.csv", "bytes");
    ASSERT_FALSE(failed);
    EXPECT_FALSE(failed.error().empty());
}

using namespace std::chrono;

// Each instant's local reading, turned back into seconds and less its UTC offset, must give the
// instant again; for 0 under Berlin: 1970-01-01 01:00:00 reads as 3600, offset 3600, and 3600 -
// 3600 = 0.
TEST(LocalTimeWin, ReadingsAgreeWithTheirOffsets) {
    for (std::int64_t s :
         {0LL, 951782400LL, 1719835200LL, 1704067200LL, -11644473600LL + 86400, 253402300799LL}) {
        const sys_seconds t{seconds{s}};
        auto local = system_zone_reading(t);
        ASSERT_TRUE(local) << s;
        const year_month_day day{year{static_cast<int>(local->year)}, month{local->month},
                                 std::chrono::day{local->day}};
        // sys_days counts days from 1970-01-01, so days times 86400 plus the clock time gives the
        // reading as if it were UTC.
        const std::int64_t reading = sys_days(day).time_since_epoch().count() * 86400LL +
                                     local->hour * 3600 + local->minute * 60 + local->second;
        EXPECT_EQ(reading - local->utc_offset_seconds, s);
    }
    EXPECT_EQ(system_zone_reading(sys_seconds{seconds{-11644473600LL - 86400 * 2}}), std::nullopt)
        << "before 1601 the system cannot convert";
}

// Each date's local midnight must be one instant that reads back as that date at 00:00:00; the
// list includes the European clock-change days 2024-03-31 and 2024-10-27.
TEST(LocalTimeWin, MidnightsConvertBack) {
    for (const year_month_day date :
         {2024y / 1 / 15, 2024y / 3 / 31, 2024y / 7 / 1, 2024y / 10 / 27, 1999y / 12 / 31}) {
        const Midnight m = system_zone_midnight(date);
        ASSERT_EQ(m.kind, MidnightKind::Single)
            << static_cast<int>(date.year()) << "-" << static_cast<unsigned>(date.month()) << "-"
            << static_cast<unsigned>(date.day());
        auto local = system_zone_reading(m.instant);
        ASSERT_TRUE(local);
        EXPECT_EQ(local->year, static_cast<int>(date.year()));
        EXPECT_EQ(local->month, static_cast<unsigned>(date.month()));
        EXPECT_EQ(local->day, static_cast<unsigned>(date.day()));
        // A sum of zero means hour, minute and second are all zero, since none is negative.
        EXPECT_EQ(local->hour + local->minute + local->second, 0u);
    }
    // 2023 has no February 29, so there is no midnight to find.
    EXPECT_EQ(system_zone_midnight(2023y / 2 / 29).kind, MidnightKind::None);
}

// ctest runs this binary with TZ=Europe/Berlin, which Wine turns into the
// system zone "W. Europe Standard Time".
TEST(LocalTimeWin, SummerAndWinterOffsetsOfTheSystemZone) {
    // Mid-January and mid-July lie on either side of the zone's clock changes.
    auto winter = system_zone_reading(sys_days{2024y / 1 / 15});
    auto summer = system_zone_reading(sys_days{2024y / 7 / 15});
    ASSERT_TRUE(winter && summer);
    if (winter->utc_offset_seconds == summer->utc_offset_seconds)
        GTEST_SKIP() << "the system zone has no daylight saving time";
    EXPECT_FALSE(winter->daylight_saving);
    EXPECT_TRUE(summer->daylight_saving);
    // Under Berlin the winter offset is +3600 and the summer offset +7200.
    EXPECT_EQ(summer->utc_offset_seconds - winter->utc_offset_seconds, 3600);
}

// The shell's "open" hands the address to the http/https handler whole, as
// one argument. The shell puts it between quotes in the handler's command
// line, so a '"' of its own would end them: it arrives written as %22, and
// an address that tries to add arguments stays one address.
TEST(UrlOpenerWin, TheShellHandsTheAddressToTheBrowserWhole) {
    // Only Wine's ntdll exports wine_get_version, so its absence means real Windows and the test
    // is skipped.
    if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        GTEST_SKIP()
            << "a stand-in browser can be named only under Wine (its handler's registry key)";
    const std::string browser = CORVANE_FAKE_BROWSER;
    // CORVANE_FAKE_BROWSER is a host path, reached under Wine through drive Z:; the test expects
    // the address received in that path plus ".opened".
    const fs::path opened = "Z:" + browser + ".opened";
    std::error_code ec;
    // A file from an earlier run is removed so the wait below sees only this run's.
    fs::remove(opened, ec);
    HKEY key;
    // The Browsers value under Wine's WineBrowser key names the program Wine starts for web
    // addresses.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\WineBrowser", 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring value = to_wide(browser);
    ASSERT_EQ(
        RegSetValueExW(key, L"Browsers", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
        ERROR_SUCCESS);
    RegCloseKey(key);

    // The address holds a space, quotes and what looks like a --new-window argument; it must
    // arrive as one string, the space as %20, quotes as %22, and %2F unchanged.
    ASSERT_TRUE(open_url("https://example.com/a b?q=\"x&y\" --new-window \"&p=%2F#end"));
    // Polls up to 300 times at 100 ms, 30 seconds in all, since the browser writes the file from
    // its own process.
    for (int i = 0; i < 300 && !fs::exists(opened); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(read_all(opened),
              "https://example.com/a%20b?q=%22x&y%22%20--new-window%20%22&p=%2F#end");
    // A file: address, here naming cmd.exe, is refused rather than opened.
    EXPECT_FALSE(open_url("file:///C:/windows/system32/cmd.exe").has_value());
}

}  // namespace
}  // namespace corvane
