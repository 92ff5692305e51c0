// Who besides the user may change a file or directory, from made-up user and group facts, so
// that nothing depends on the machine's accounts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "host/files/others_writing.hpp"

namespace {

constexpr gid_t kAnn = 1000, kStaff = 50, kOtherAnn = 1001, kMissing = 4242;

// What the made-up database says of a group; a name of nullptr is a group it does not know.
struct Group {
    const char* name;
    bool members;
};

// ann's primary group is 1000, named as she is; 1001 has her name too, but is not hers.
Group knownGroup(gid_t gid) {
    switch (gid) {
        case 0:
            return {"root", false};
        case kAnn:
        case kOtherAnn:
            return {"ann", false};
        case kStaff:
            return {"staff", true};
        default:
            return {nullptr, false};
    }
}

struct Case {
    const char* what;
    mode_t mode;
    gid_t group;
    const char* user;    // nullptr: a user the database does not know
    gid_t userGroup;     // the user's primary group
    Group replaced;      // the database's entry for group, when its name is set
    const char* reason;  // "" when no one else may write
};

constexpr Case kCases[] = {
    {"a file only its owner may write", S_IFREG | 0644, kStaff, "ann", kAnn, {}, ""},
    {"a file of the user's private group", S_IFREG | 0664, kAnn, "ann", kAnn, {}, ""},
    {"a directory of the user's private group", S_IFDIR | 0775, kAnn, "ann", kAnn, {}, ""},
    {"root's private group", S_IFDIR | 0775, 0, "root", 0, {}, ""},
    {"a sticky directory anyone may write", S_IFDIR | 01777, kStaff, "ann", kAnn, {}, ""},
    {"a sticky directory a shared group may write", S_IFDIR | 01775, kStaff, "ann", kAnn, {}, ""},
    {"a shared group", S_IFREG | 0664, kStaff, "ann", kAnn, {}, "the group \"staff\", which"},
    {"the user's primary group with members",
     S_IFDIR | 0775,
     kAnn,
     "ann",
     kAnn,
     {"ann", true},
     "the group \"ann\""},
    {"the user's primary group named otherwise",
     S_IFREG | 0664,
     kAnn,
     "ann",
     kAnn,
     {"users", false},
     "the group \"users\""},
    {"a group named as the user that is not her primary one",
     S_IFREG | 0664,
     kOtherAnn,
     "ann",
     kAnn,
     {},
     "the group \"ann\""},
    {"a group the database does not know",
     S_IFREG | 0664,
     kMissing,
     "x",
     kMissing,
     {},
     "the group 4242,"},
    {"a user the database does not know",
     S_IFREG | 0664,
     kAnn,
     nullptr,
     kAnn,
     {},
     "the group \"ann\""},
    {"a file anyone may write, of the private group",
     S_IFREG | 0666,
     kAnn,
     "ann",
     kAnn,
     {},
     "is writable by others"},
    {"a directory others may write",
     S_IFDIR | 0757,
     kAnn,
     "ann",
     kAnn,
     {},
     "is writable by others"},
    {"a sticky file anyone may write",
     S_IFREG | 01666,
     kAnn,
     "ann",
     kAnn,
     {},
     "is writable by others"},
};

host::Accounts fake(const Case& c) {
    return {[&c]() -> std::optional<host::UserFacts> {
                if (!c.user) return std::nullopt;
                return host::UserFacts{c.user, c.userGroup};
            },
            [&c](gid_t gid) -> std::optional<host::GroupFacts> {
                const Group group =
                    c.replaced.name && gid == c.group ? c.replaced : knownGroup(gid);
                if (!group.name) return std::nullopt;
                return host::GroupFacts{group.name, group.members};
            }};
}

TEST(WritersTest, OnlyTheUsersPrivateGroupMayWriteBesidesTheUser) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        struct stat st {};
        st.st_mode = c.mode;
        st.st_gid = c.group;
        const std::string why = host::othersWriting(st, fake(c));
        if (*c.reason == '\0') {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
    }
}

// A mode without the group's write settles it: the database is not asked.
TEST(WritersTest, TheDatabaseIsAskedOnlyAboutWhatTheGroupMayWrite) {
    int asked = 0;
    const host::Accounts counting{[&] {
                                      ++asked;
                                      return std::optional<host::UserFacts>({"ann", kAnn});
                                  },
                                  [&](gid_t) {
                                      ++asked;
                                      return std::optional<host::GroupFacts>();
                                  }};
    for (mode_t mode : {S_IFREG | 0644, S_IFREG | 0666, S_IFDIR | 0755, S_IFDIR | 01777}) {
        struct stat st {};
        st.st_mode = mode;
        host::othersWriting(st, counting);
    }
    EXPECT_EQ(asked, 0);
}

}  // namespace
