// Linked into every program of a sanitizer build: what system libraries keep until the process ends is not our leak.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
