#include "host/files/others_writing.hpp"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace host {
namespace {

// Calls a getpwuid_r-style lookup with a buffer that grows until the entry fits, and hands
// the entry to use() while the buffer its strings point into is alive.
template <typename Entry, typename Lookup, typename Use>
void lookUp(const Lookup& lookup, const Use& use) {
    constexpr std::size_t kLargest = std::size_t{1} << 20;
    for (std::size_t size = 4096; size <= kLargest; size *= 2) {
        std::vector<char> buf(size);
        Entry entry{};
        Entry* found = nullptr;
        const int error = lookup(&entry, buf.data(), buf.size(), &found);
        if (error == ERANGE) continue;
        if (error == 0 && found) use(entry);
        return;
    }
}

std::optional<UserFacts> systemUser() {
    std::optional<UserFacts> facts;
    const uid_t uid = ::geteuid();
    lookUp<passwd>([uid](auto... out) { return ::getpwuid_r(uid, out...); },
                   [&](const passwd& pw) {
                       facts = UserFacts{pw.pw_name, pw.pw_gid};
                   });
    return facts;
}

std::optional<GroupFacts> systemGroup(gid_t gid) {
    std::optional<GroupFacts> facts;
    lookUp<group>([gid](auto... out) { return ::getgrgid_r(gid, out...); },
                  [&](const group& gr) {
                      facts = GroupFacts{gr.gr_name, gr.gr_mem && gr.gr_mem[0]};
                  });
    return facts;
}

bool isPrivateGroup(gid_t gid, const Accounts& accounts) {
    const std::optional<UserFacts> user = accounts.user();
    if (!user || user->group != gid) return false;
    const std::optional<GroupFacts> group = accounts.group(gid);
    return group && !group->hasMembers && group->name == user->name;
}

std::string groupName(gid_t gid, const Accounts& accounts) {
    const std::optional<GroupFacts> group = accounts.group(gid);
    return group ? "\"" + group->name + "\"" : std::to_string(gid);
}

// The database is asked once for each user the thread runs as (a child may become another) and
// for each group in turn, not for each directory of each walk.
std::optional<UserFacts> cachedUser() {
    thread_local std::optional<std::pair<uid_t, std::optional<UserFacts>>> known;
    if (!known || known->first != ::geteuid()) known.emplace(::geteuid(), systemUser());
    return known->second;
}

std::optional<GroupFacts> cachedGroup(gid_t gid) {
    thread_local std::optional<std::pair<gid_t, std::optional<GroupFacts>>> known;
    if (!known || known->first != gid) known.emplace(gid, systemGroup(gid));
    return known->second;
}

}  // namespace

const Accounts& systemAccounts() {
    static const Accounts accounts{cachedUser, cachedGroup};
    return accounts;
}

std::string othersWriting(const struct stat& st, const Accounts& accounts) {
    if (S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) return {};
    if ((st.st_mode & S_IWOTH) != 0) return "is writable by others";
    if ((st.st_mode & S_IWGRP) == 0 || isPrivateGroup(st.st_gid, accounts)) return {};
    return "is writable by the group " + groupName(st.st_gid, accounts) +
           ", which is not your private group";
}

}  // namespace host
