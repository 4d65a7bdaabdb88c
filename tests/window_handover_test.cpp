/*
 * Checks two pure string functions pairs: a list of files packed into one message and unpacked
 * again, and the socket path derived from work folder, runtime folder, temporary folder and user
 * id. No socket is opened.
 */
#include "app/WindowHandover.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using Files = std::vector<std::string>;

TEST(WindowHandover, AMessageGivesItsFilesOnlyWhenWhole)
{
    // An empty list is a valid message too, distinct from nullopt; spaces, line breaks and
    // non-ASCII letters must survive the round trip.
    for (const Files& files : {Files {}, Files {"/scans/p1.tif"}, Files {"/scans/a b.tif", "/книги/", "/x\ny.tif"}}) {
        const std::string message = HandoverMessage(files);
        EXPECT_EQ(HandoverFiles(message), files);
        for (std::size_t cut = 0; cut < message.size(); ++cut)
            EXPECT_EQ(HandoverFiles(message.substr(0, cut)), std::nullopt) << cut;
    }
    using namespace std::string_literals;
    // The `s` suffix keeps the zero bytes, which a plain literal would end at.
    EXPECT_EQ(HandoverFiles("GET / HTTP/1.1\r\n\0\0"s), std::nullopt);
    EXPECT_EQ(HandoverFiles("\0\0"s), std::nullopt);
}

TEST(WindowHandover, TheSocketIsTheWorkFoldersAndTheUsersOwn)
{
    const std::string own = WindowSocketPath("/opt/q/tmp/", "/run/user/1000", "/tmp", 1000);
    EXPECT_TRUE(own.starts_with("/run/user/1000/quillory-")) << own;
    // A trailing slash on the runtime folder must not change the path.
    EXPECT_EQ(own, WindowSocketPath("/opt/q/tmp/", "/run/user/1000/", "/tmp", 1000));
    EXPECT_NE(own, WindowSocketPath("/opt/r/tmp/", "/run/user/1000", "/tmp", 1000));
    const std::string shared = WindowSocketPath("/opt/q/tmp/", "", "/tmp", 1000);
    EXPECT_TRUE(shared.starts_with(UserSocketFolder("/tmp", 1000) + "/quillory-")) << shared;
    EXPECT_EQ(UserSocketFolder("/tmp/", 1000), "/tmp/quillory-1000");
    EXPECT_NE(shared, WindowSocketPath("/opt/q/tmp/", "", "/tmp", 1001));
    EXPECT_LT(shared.size(), 100u) << "a socket path has room for about 107 bytes";
}

}  // namespace
}  // namespace quillory
