#pragma once

// A shared library opened when it is first needed rather than with the program: every library the
// program links is loaded and relocated before main, which delays the first frame by its share.

namespace platform {

class LazyLibrary {
public:
    /// Opens the library by its soname; a library that cannot be opened is a fatal error named in
    /// the log, as it would have been had the program linked it.
    explicit LazyLibrary(const char* soname);

    /// The function of that name as type F; a missing one is a fatal error named in the log.
    template <class F>
    F Function(const char* name) const
    {
        return reinterpret_cast<F>(Symbol(name));
    }

private:
    void* Symbol(const char* name) const;

    const char* m_soname;
    void* m_handle;
};

}  // namespace platform
