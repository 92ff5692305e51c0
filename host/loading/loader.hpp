// Finds form classes by name: ":priv:NAME" (or NAME) is the module NAME.so in the directory of
// the priv alias, else in formhost's own forms directory. Forms registered in-process (tests,
// benchmarks) are found first.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/design.hpp"
#include "host/result.hpp"

namespace host {

class ModuleLoader {
  public:
    // Modules are searched in privDir, then in stockDir ("" for none): a module of a name in
    // privDir wins, and one of the stock forms is found where privDir has none of its name.
    explicit ModuleLoader(std::string privDir, std::string stockDir = "");

    // The directory of the executable's own modules (the default of the priv alias): lib/formhost
    // beside the bin/ directory that holds the executable, in the build tree and installed alike.
    // A failure says why the executable's directory could not be found.
    static Result<std::string> defaultPrivDir();

    // Nothing when dir, a private directory given by --priv, is a directory; else the line that
    // says it is missing (or no directory), so a mistyped one is not passed over in silence
    // for formhost's own forms.
    static Result<void> checkPrivDir(const std::string& dir);

    void registerForm(std::string name, const FormClass& cls);

    // A form class and the module name it was found by ("calendar" for ":priv:calendar").
    struct Found {
        const FormClass* cls = nullptr;
        std::string module;
    };
    // The class of the named form, or the reason, naming the form, why there is none.
    Result<Found> find(std::string_view name);

    // The module name a form name stands for ("calendar" for ":priv:calendar"), or the reason
    // the name is refused.
    static Result<std::string> moduleName(std::string_view name);

  private:
    Result<const FormClass*> load(const std::string& module);
    Result<std::string> locate(const std::string& module) const;

    std::vector<std::string> dirs_;  // searched in this order
    std::map<std::string, const FormClass*, std::less<>> forms_;
    std::map<std::string, std::string, std::less<>> refused_;  // module -> why
};

}  // namespace host
