// The module's export, in the loadable module only.
#include "calendar/calendar.hpp"

FORMHOST_FORM_MODULE(calendar::formClass)
