#include "platform/shared_library.h"

#include <dlfcn.h>

namespace zelkora {

bool SharedLibrary::open(const char* soname, std::string& error) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return true;
    const char* reason = dlerror();
    error = reason ? reason : std::string(soname) + " cannot be opened";
    return false;
}

void* SharedLibrary::symbol(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

void SharedLibrary::close() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

} // namespace zelkora
