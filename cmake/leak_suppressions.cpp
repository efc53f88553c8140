// Linked into every program of a sanitizer build: what system libraries keep until the process ends is not our leak.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// The graphics driver stays loaded, or all that its globals point to would count as leaked.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}
