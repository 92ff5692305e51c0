// The project's own library: a greeting for a name.
#pragma once

#include <string>

__attribute__((visibility("default"))) std::string greeting(const std::string& name);
