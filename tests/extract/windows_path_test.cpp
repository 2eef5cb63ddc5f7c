// The file name of a download's target path, read as a Windows path.
#include "extract/windows_path.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(WindowsFileName, LastComponentOrNone) {
    struct Case {
        const char* path;
        const char* name;  // "" for none
    } cases[] = {
        {R"(C:\Users\a\Downloads\x.zip)", "x.zip"},
        {"C:/Users/a/Downloads/x.zip", "x.zip"},
        {R"(C:\Users\a/Downloads\x.zip)", "x.zip"},
        {"/home/u/Downloads/report.pdf", "report.pdf"},
        {"x.zip", "x.zip"},
        {R"(C:\Users\a\Downloads\)", "Downloads"},
        {R"(C:\Users\a\Downloads\\.\)", "Downloads"},
        {R"(C:\a\.\b.txt)", "b.txt"},
        {R"(C:\a\..\b.txt)", "b.txt"},
        {R"(C:\a\..)", ""},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"C:", ""},
        {R"(C:\)", ""},
        {R"(\)", ""},
        {"C:x.zip", "x.zip"},
        {R"(\\server\share)", ""},
        {R"(\\server\share\)", ""},
        {R"(\\server\share\dir\f.iso)", "f.iso"},
        {R"(\\?\C:\very\long\name.bin)", "name.bin"},
        {R"(\\?\C:\)", ""},
        {R"(C:\Users\a\Загрузки\отчёт 2023.docx)", "отчёт 2023.docx"},
        {R"(C:\a\...)", "..."},
        {R"(C:\a\x.tar.gz .)", "x.tar.gz ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(windows_file_name(c.path), c.name);
    }
}

}  // namespace
}  // namespace corvane
