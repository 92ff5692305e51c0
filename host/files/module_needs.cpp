/*
 * Reads from an open ELF file which libraries it needs and which directories it names for finding
 * them, without loading it. The program headers lead to the dynamic section, whose entries hold
 * mere offsets into a string table. That table is given by its address in memory, so the loadable
 * segments are used to translate it into a place in the file. With both read, the entries are
 * walked and their offsets turned into text. A foreign file yields empty needs, a damaged one a
 * failure.
 */
#include "host/files/module_needs.hpp"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace host {

namespace {

constexpr unsigned char kOwnClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
const char* const kDamaged = "has a damaged dynamic section";

template <class T>
bool readAt(int fd, std::vector<T>& to, std::uint64_t offset) {
    const std::size_t size = to.size() * sizeof(T);
    const ssize_t n = ::pread(fd, to.data(), size, static_cast<off_t>(offset));
    // The vector's size, set beforehand, says how much to read; a short read fails, so leftover
    // zeros never pass for file content.
    return n >= 0 && static_cast<std::size_t>(n) == size;
}

// The file offset of the address vaddr, by the loadable segment that maps it.
std::optional<std::uint64_t> fileOffset(const std::vector<ElfW(Phdr)>& segments,
                                        std::uint64_t vaddr) {
    // With p_vaddr 0x1000, p_filesz 0x800 and p_offset 0x400, address 0x1400 lies 0x400 into the
    // segment, so at file offset 0x800. Comparing the difference avoids overflow in p_vaddr +
    // p_filesz. Addresses beyond p_filesz have no bytes in the file.
    for (const ElfW(Phdr) & s : segments)
        if (s.p_type == PT_LOAD && vaddr >= s.p_vaddr && vaddr - s.p_vaddr < s.p_filesz)
            return vaddr - s.p_vaddr + s.p_offset;
    return std::nullopt;
}

std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t colon; (colon = path.find(':', from)) != std::string::npos; from = colon + 1)
        parts.push_back(path.substr(from, colon - from));
    parts.push_back(path.substr(from));
    // "/a::/b" gives "/a" and "/b"; an empty path leaves no parts at all.
    std::erase(parts, std::string());
    return parts;
}

// The dynamic section of the module and its string table, read whole.
struct Dynamic {
    std::vector<ElfW(Dyn)> entries;
    std::vector<char> strings;

    std::optional<std::string> text(std::uint64_t offset) const {
        if (offset >= strings.size()) return std::nullopt;
        return std::string(strings.data() + offset);
    }
};

// The segments of an ELF file of this system's class; none for any other file.
std::optional<std::vector<ElfW(Phdr)>> segmentsOf(int fd) {
    ElfW(Ehdr) header{};
    if (::pread(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != kOwnClass || header.e_phentsize != sizeof(ElfW(Phdr)))
        return std::vector<ElfW(Phdr)>{};
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!readAt(fd, segments, header.e_phoff)) return std::nullopt;
    return segments;
}

// The dynamic section; an empty one for a module without one.
Result<Dynamic> dynamicOf(int fd) {
    const std::optional<std::vector<ElfW(Phdr)>> segments = segmentsOf(fd);
    if (!segments) return fail(kDamaged);
    const auto dynamic = std::find_if(segments->begin(), segments->end(),
                                      [](const ElfW(Phdr) & s) { return s.p_type == PT_DYNAMIC; });
    Dynamic d;
    if (dynamic == segments->end()) return d;
    d.entries.resize(dynamic->p_filesz / sizeof(ElfW(Dyn)));
    if (!readAt(fd, d.entries, dynamic->p_offset)) return fail(kDamaged);
    std::uint64_t table = 0, tableSize = 0;
    for (const ElfW(Dyn) & e : d.entries) {
        if (e.d_tag == DT_STRTAB) table = e.d_un.d_ptr;
        if (e.d_tag == DT_STRSZ) tableSize = e.d_un.d_val;
    }
    const std::optional<std::uint64_t> at = fileOffset(*segments, table);
    // The size comes from the file, so it is bounded at 16 MiB before memory is allocated for it.
    if (!at || tableSize == 0 || tableSize > (std::uint64_t{1} << 24)) return fail(kDamaged);
    d.strings.resize(tableSize);
    // The closing null byte is what lets text() build a string from any offset inside the table
    // without running past its end.
    if (!readAt(fd, d.strings, *at) || d.strings.back() != '\0') return fail(kDamaged);
    return d;
}

}  // namespace

Result<ModuleNeeds> moduleNeeds(int fd) {
    const Result<Dynamic> dynamic = dynamicOf(fd);
    if (!dynamic) return fail(dynamic.reason());
    ModuleNeeds needs;
    std::string runPath, rpath;
    for (const ElfW(Dyn) & e : dynamic->entries) {
        if (e.d_tag == DT_NULL) break;
        // For these three tags d_val is an offset into the string table; for others it may be an
        // address or a number.
        if (e.d_tag != DT_NEEDED && e.d_tag != DT_RUNPATH && e.d_tag != DT_RPATH) continue;
        const std::optional<std::string> s = dynamic->text(e.d_un.d_val);
        if (!s) return fail(kDamaged);
        if (e.d_tag == DT_NEEDED) needs.libraries.push_back(*s);
        if (e.d_tag == DT_RUNPATH) runPath = *s;
        if (e.d_tag == DT_RPATH) rpath = *s;
    }
    // The loader reads DT_RPATH only where there is no DT_RUNPATH.
    needs.runPath = split(runPath.empty() ? rpath : runPath);
    return needs;
}

}  // namespace host
