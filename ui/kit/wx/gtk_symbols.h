#pragma once
// GTK functions looked up at run time: wxWidgets has loaded GTK already, and
// the build has no GTK headers of its own. Null when the symbol is missing.
#include <dlfcn.h>

template <typename Function>
Function* GtkSymbol(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}
