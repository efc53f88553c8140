// Linked into every program of a sanitizer build: what system libraries keep until the process ends is not our leak.

// The check does not read threads' local storage: this runtime misreads the table of storage that libraries loaded
// later bring (the graphics driver), and crashed on it after tests that had passed. What the system libraries keep
// there, such as their last error text and the C library's list of what to run as a thread ends, is therefore listed
// here.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libglib-2.0\n"
           "leak:libcrypto\n"
           "leak:libSDL2\n"
           // SDL's connection to the session bus, in a real window.
           "leak:libdbus-1\n"
           // The loader's entries name its source files, which the C library's debugging symbols supply.
           "leak:elf/dl-open.c\n"
           "leak:elf/dl-deps.c\n"
           "leak:dlfcn/dlerror.c\n"
           "leak:__cxa_thread_atexit_impl\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0:use_tls=0";
}

// The graphics driver stays loaded, or all that its globals point to would count as leaked.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}
