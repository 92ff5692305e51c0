// The module's export, in the loadable module only.
#include "twindate/twindate.hpp"

FORMHOST_FORM_MODULE(twindate::formClass)
