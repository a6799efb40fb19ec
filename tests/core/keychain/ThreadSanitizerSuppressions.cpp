// GLib synchronises its threads (the D-Bus worker, the slice allocator) with futexes of its
// own that ThreadSanitizer cannot see, so every hand-over inside GLib, GIO and libsecret
// looks like a race. Those libraries are not built with the sanitizer; their reports are
// dropped here so that the races that remain are ours.
extern "C" const char *__tsan_default_suppressions();

extern "C" const char *__tsan_default_suppressions()
{
    return "called_from_lib:libglib-2.0.so.0\n"
           "called_from_lib:libgobject-2.0.so.0\n"
           "called_from_lib:libgio-2.0.so.0\n"
           "called_from_lib:libsecret-1.so.0\n"
           "race:libglib-2.0.so.0\n"
           "race:libgobject-2.0.so.0\n"
           "race:libgio-2.0.so.0\n"
           "race:libsecret-1.so.0\n";
}
