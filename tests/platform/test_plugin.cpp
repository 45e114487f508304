// A plug-in with one C function, loaded by the library loader tests.
extern "C" {
#if defined(_WIN32)
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
    int platformTestAnswer(int x) {
    return x * 2 + 1;
}
}
