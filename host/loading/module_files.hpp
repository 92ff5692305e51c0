// Where formhost's modules are, and whether a module file may be loaded into the process.
#pragma once

#include <string>
#include <string_view>

#include "host/files/trusted_path.hpp"
#include "host/result.hpp"

namespace host {

// The directory of the running executable, its links resolved: from the walk of formhost's
// own install (walkOwnInstall()), which the launcher makes and hands over
// (formhost_adopt_install), or which is made here once, never from /proc and never the
// current directory by default.
const Result<std::string>& executableDir();

// The module file at path, opened for loading when it and every directory above it could be
// changed by no one but the user and root (openTrustedFile()); one in formhost's own modules
// directory is reached from that directory's descriptor, walked once.
Result<FileDescriptor> trustedModuleFile(const std::string& path);

// Loads the module at path: formhost's own lib/ and module directory are checked first, as
// are the module file (trustedModuleFile()) and its form (wholeModule()); the dynamic loader
// then opens the very file that was checked, through its descriptor (loadChecked(), which loads
// the libraries of the module's own run path first). The handle, or the reason in one line,
// naming the file as name.
Result<void*> loadModule(const std::string& path, const std::string& name);

// Loads one of formhost's own modules ("formhost_image.so") from the default private
// directory, as loadModule() does.
Result<void*> loadOwnModule(std::string_view file);

// The symbol of that name in one of formhost's own modules, loaded by loadOwnModule() and kept
// for good (the libraries it brings keep state of their own until the process ends); the
// reason says the module is damaged when it lacks the symbol.
Result<void*> ownModuleSymbol(std::string_view file, const char* symbol);

// A module's declared entry point (a function pointer of type Entry), as ownModuleSymbol()
// finds it.
template <class Entry>
Result<Entry> ownModuleEntry(std::string_view file, const char* symbol) {
    const Result<void*> at = ownModuleSymbol(file, symbol);
    if (!at) return fail(at.reason());
    return reinterpret_cast<Entry>(*at);
}

}  // namespace host
