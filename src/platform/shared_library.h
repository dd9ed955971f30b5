// A shared library opened when it is first needed rather than by the loader
// at start, so that a game that never needs it starts without it.
#pragma once

#include <string>

namespace zelkora {

// The library stays loaded when this object is gone (only `close` gives it
// up): what it set up, threads or handlers, may outlive its use.
class SharedLibrary {
  public:
    // Opens the library by its file name (its soname). False, with the
    // loader's reason in `error`, when it cannot be opened.
    bool open(const char* soname, std::string& error);
    // Sets `function` to the library's function `name`; the first name
    // missing is kept for `missing`.
    template <class Function> void find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(symbol(name));
        if (!function && missing_.empty()) missing_ = name;
    }
    // The first function `find` looked for in vain, or empty.
    const std::string& missing() const { return missing_; }
    // Gives the library up; what was found in it must not be called again.
    void close();

  private:
    void* symbol(const char* name) const;

    void* handle_ = nullptr;
    std::string missing_;
};

} // namespace zelkora
