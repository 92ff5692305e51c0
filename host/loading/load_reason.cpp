#include "host/loading/load_reason.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace host {

namespace {

// A mangled C++ name readable; any other word as it is.
std::string demangled(const std::string& word) {
    if (!word.starts_with("_Z")) return word;
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(word.c_str(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : word;
}

}  // namespace

std::string loadReason(std::string_view said, std::string_view path) {
    if (said.starts_with(path) && said.substr(path.size()).starts_with(": "))
        said.remove_prefix(path.size() + 2);
    std::string reason;
    // Symbols stand as words of their own, ended by a blank or a comma.
    while (!said.empty()) {
        const std::size_t end = std::min(said.find_first_of(" ,"), said.size());
        reason += demangled(std::string(said.substr(0, end)));
        reason += said.substr(end, end < said.size() ? 1 : 0);
        said.remove_prefix(std::min(end + 1, said.size()));
    }
    return reason;
}

}  // namespace host
