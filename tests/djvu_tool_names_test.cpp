// Names that DjVuLibre's tools open, for files whose names or folders they cannot open as they are.

#include "djvu/DjVuToolNames.h"

#include "support/TempFolder.h"
#include "support/WithoutRootRights.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace quillory {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

TEST(DjVuToolsOpen, TakesUtf8NamesWithoutControlsOrALeadingDash)
{
    const struct {
        const char* name;
        bool opens;
    } cases[] = {
        {"p006.sep.djvu", true},
        {"стр 6 #%?.djvu", true},
        {"/abs/path/p6.djvu", true},
        {"p006\xff\xfe.sep.djvu", false},
        {"\xc3(.djvu", false},  // a lead byte without its continuation
        {"\xed\xa0\x80.djvu", false},  // a surrogate
        {"tab\there.djvu", false},
        {"-c.djvu", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DjVuToolsOpen(c.name), c.opens) << c.name;
}

// Each file reached under a name the tools open, a link or copy of the same bytes where its own name is not
// one; the links and copies go with the object, and a name already taken in the folder is never replaced.
TEST(DjVuToolNames, GivesOwnNamesPathsOrLinksUnderFreeAsciiNamesAndRemovesTheLinks)
{
    TempFolder folder;
    const std::string pics = folder.str() + "pics\xff/";
    const std::string odd = folder.Write("pics\xff/p6\xff\xfe.sep.djvu", "odd pic");
    const std::string dash = folder.Write("pics\xff/-c.djvu", "dash pic");
    const std::string plain = folder.Write("pics\xff/p1.djvu", "plain pic");
    const std::string taken = folder.Write("pics\xff/p6__.sep.1.djvu", "a pic of this name");
    const std::string elsewhere = folder.Write("other/p2.djvu", "elsewhere");
    const std::string oddElsewhere = folder.Write("other\xfe/p3.djvu", "odd folder");
    {
        DjVuToolNames names(pics);
        const struct {
            std::string path;
            std::string name;
        } cases[] = {
            {plain, "p1.djvu"},
            {elsewhere, elsewhere},
            {odd, "p6__.sep.2.djvu"},
            {odd, "p6__.sep.3.djvu"},  // each asked name its own
            {dash, "_c.1.djvu"},
            {oddElsewhere, "p3.1.djvu"},
            {pics + "view.djvu", "view.djvu"},  // an output not made yet
        };
        for (const auto& c : cases) {
            EXPECT_EQ(names.For(c.path), c.name) << c.path;
            if (c.name.find('/') == std::string::npos && c.path != pics + "view.djvu") {
                EXPECT_EQ(folder.Read("pics\xff/" + c.name), folder.Read(fs::relative(c.path, folder.path())))
                    << c.path;
            }
        }
        EXPECT_EQ(folder.Read("pics\xff/p6__.sep.1.djvu"), "a pic of this name");
    }
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(pics))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string> {"-c.djvu", "p1.djvu", "p6__.sep.1.djvu", "p6\xff\xfe.sep.djvu"}));
}

// A file on another file system is copied; a missing file or a folder that takes no new file gives no name and
// says why.
TEST(DjVuToolNames, CopiesAcrossFileSystemsAndGivesNoNameWhenNothingCanBeMade)
{
    TempFolder folder;
    const std::string pics = folder.str() + "pics/";
    fs::create_directories(pics);
    struct stat here { }, shm { };
    if (::stat(pics.c_str(), &here) == 0 && ::stat("/dev/shm", &shm) == 0 && here.st_dev != shm.st_dev
        && ::access("/dev/shm", W_OK) == 0) {
        const std::string other = "/dev/shm/quillory-tool-name-\xff.djvu";
        { std::ofstream(other) << "on another file system"; }
        {
            DjVuToolNames names(pics);
            EXPECT_EQ(names.For(other), "quillory-tool-name-_.1.djvu");
            EXPECT_EQ(folder.Read("pics/quillory-tool-name-_.1.djvu"), "on another file system");
        }
        EXPECT_FALSE(fs::exists(pics + "quillory-tool-name-_.1.djvu"));
        fs::remove(other);
    }

    DjVuToolNames names(pics);
    errno = 0;
    EXPECT_EQ(names.For(pics + "missing\xff.djvu"), "");
    EXPECT_EQ(errno, ENOENT);

    const std::string odd = folder.Write("pics/p6\xff.djvu", "odd");
    fs::permissions(folder.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(pics, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read
            | fs::perms::others_exec);
    fs::permissions(odd, fs::perms::others_read, fs::perm_options::add);
    const int refused = testing::WithoutRootRights([&] {
        DjVuToolNames locked(pics);
        errno = 0;
        return locked.For(odd).empty() && errno == EACCES ? 0 : 1;
    });
    fs::permissions(pics, fs::perms::owner_all);
    EXPECT_EQ(refused, 0);
}

}  // namespace
}  // namespace quillory
