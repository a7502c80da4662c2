/*
 * Checks the conversion between file addresses and local paths: PathFromFileUrl decodes,
 * FileUrlFromPath encodes, and LocalPathOf also takes plain paths. The table pairs each address
 * with the path it must give, null meaning refusal.
 */
#include "platform/net/Address.h"

#include <gtest/gtest.h>

namespace {

TEST(Address, FileAddressesRoundTripAndRefuseOtherHosts) {
    struct Case {
        const char* url;
        const char* path;  // null: not a local path
    };
    // The query and fragment are cut before escapes are decoded: a%3Fb.json#top loses "#top" but
    // keeps the question mark that %3F stands for.
    const Case cases[] = {
        {"file:///tmp/cloud/a%20b.json", "/tmp/cloud/a b.json"},
        {"FILE:///tmp/x", "/tmp/x"},
        {"file://localhost/tmp/x", "/tmp/x"},
        {"file:///tmp/%C3%A9", "/tmp/\xc3\xa9"},
        {"file://otherhost/tmp/x", nullptr},
        {"file://", nullptr},
        {"file:///tmp/%2", nullptr},
        {"file:///tmp/%zz", nullptr},
        {"file:///tmp/a%00b", nullptr},
        {"http://127.0.0.1/x", nullptr},
        // A query or fragment names no part of the file.
        {"file:///tmp/feeds/news.json?_fields=link,yoast_head_json.title", "/tmp/feeds/news.json"},
        {"file:///tmp/promo.json?action=GetMyAd&self=velvetorchard", "/tmp/promo.json"},
        {"file:///tmp/a%3Fb.json#top", "/tmp/a?b.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto path = eng::PathFromFileUrl(c.url);
        ASSERT_EQ(path.has_value(), c.path != nullptr);
        if (c.path) {
            EXPECT_EQ(*path, c.path);
        }
        // Compares two optionals, so an address refused by one function must be refused by the
        // other.
        EXPECT_EQ(eng::LocalPathOf(c.url), path);
    }
    // Without a scheme an address is a path as it stands.
    EXPECT_EQ(eng::LocalPathOf("/srv/cloud/database.json"), "/srv/cloud/database.json");
    EXPECT_EQ(eng::LocalPathOf("cloud"), "cloud");
    EXPECT_FALSE(eng::LocalPathOf("ftp://host/x"));
    EXPECT_FALSE(eng::LocalPathOf(""));
    // The percent sign in the path must itself be escaped, or "%e" would come back as a broken
    // escape.
    EXPECT_EQ(eng::PathFromFileUrl(eng::FileUrlFromPath("/tmp/a dir/b#c?d%e")),
              "/tmp/a dir/b#c?d%e");
}

}  // namespace
