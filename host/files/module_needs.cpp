#include "host/files/module_needs.hpp"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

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
    return n >= 0 && static_cast<std::size_t>(n) == size;
}

// The file offset of the address vaddr, by the loadable segment that maps it.
std::optional<std::uint64_t> fileOffset(const std::vector<ElfW(Phdr)>& segments,
                                        std::uint64_t vaddr) {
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
    std::erase(parts, std::string());
    return parts;
}

}  // namespace

Result<ModuleNeeds> moduleNeeds(int fd) {
    ElfW(Ehdr) header{};
    if (::pread(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != kOwnClass || header.e_phentsize != sizeof(ElfW(Phdr)))
        return ModuleNeeds{};
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!readAt(fd, segments, header.e_phoff)) return fail(kDamaged);
    const ElfW(Phdr)* dynamic = nullptr;
    for (const ElfW(Phdr) & s : segments)
        if (s.p_type == PT_DYNAMIC) dynamic = &s;
    if (!dynamic) return ModuleNeeds{};
    std::vector<ElfW(Dyn)> entries(dynamic->p_filesz / sizeof(ElfW(Dyn)));
    if (!readAt(fd, entries, dynamic->p_offset)) return fail(kDamaged);

    std::uint64_t table = 0, tableSize = 0;
    for (const ElfW(Dyn) & e : entries) {
        if (e.d_tag == DT_STRTAB) table = e.d_un.d_ptr;
        if (e.d_tag == DT_STRSZ) tableSize = e.d_un.d_val;
    }
    const std::optional<std::uint64_t> at = fileOffset(segments, table);
    if (!at || tableSize == 0 || tableSize > (std::uint64_t{1} << 24)) return fail(kDamaged);
    std::vector<char> strings(tableSize);
    if (!readAt(fd, strings, *at) || strings.back() != '\0') return fail(kDamaged);
    auto text = [&](std::uint64_t offset) -> std::optional<std::string> {
        if (offset >= strings.size()) return std::nullopt;
        return std::string(strings.data() + offset);
    };

    ModuleNeeds needs;
    std::string runPath, rpath;
    for (const ElfW(Dyn) & e : entries) {
        if (e.d_tag == DT_NULL) break;
        if (e.d_tag != DT_NEEDED && e.d_tag != DT_RUNPATH && e.d_tag != DT_RPATH) continue;
        const std::optional<std::string> s = text(e.d_un.d_val);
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
