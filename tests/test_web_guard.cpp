// The web page asks its server only for files below the scene's folder: both guards, each
// tested alone, since either one would hide the other's absence in the page.
#include <gtest/gtest.h>
#include <string>

#include "files/guard/folder_guard.h"

namespace {

TEST(WebGuard, NamesThatLeaveTheFolderAreNeverAskedFor) {
    struct Case {
        const char* name;
        bool stays;
    };
    const Case cases[] = {
        {"pics/shirt.bmp", true}, {"quondata.dk", true}, {"..pics/a.bmp", true},
        {"a/..b/c", true},        {"", false},           {"/etc/passwd", false},
        {"//host/x.bmp", false},  {"..", false},         {"../a.bmp", false},
        {"a/../b.bmp", false},    {"a/..", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameStaysInFolder(c.name), c.stays) << c.name;
}

TEST(WebGuard, AddressesOutsideTheFolderOrItsOriginAreNeverFetched) {
    struct Case {
        const char* folder;
        const char* address;
        bool inside;
    };
    const Case cases[] = {
        {"https://site/scenes/a/", "https://site/scenes/a/pics/x.bmp", true},
        {"https://site/scenes/a/", "https://site/scenes/a/", true},
        {"https://site/scenes/a/", "https://host/x.bmp", false},
        {"https://site/scenes/a/", "https://site/etc/passwd", false},
        {"https://site/scenes/a/", "https://site/scenes/ab/x.bmp", false},
        {"https://site/scenes/a/", "http://site/scenes/a/x.bmp", false},
        // The same prefix on another host: only the origin tells them apart.
        {"https://site", "https://site.evil/x.bmp", false},
        {"https://site:8080/a/", "https://site:8081/a/x.bmp", false},
        {"no folder", "https://site/x.bmp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addressInFolder(c.folder, c.address), c.inside) << c.folder << " " << c.address;
}

TEST(WebGuard, NamesBecomeAddressesBelowTheFolder) {
    EXPECT_EQ(addressOfName("pics/Shirt-1_a.b~.bmp"), "pics/Shirt-1_a.b~.bmp");
    EXPECT_EQ(addressOfName("a b?c#d:e%\xC3\xA9"), "a%20b%3Fc%23d%3Ae%25%C3%A9");
}

} // namespace
