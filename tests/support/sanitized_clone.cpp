#if __has_feature(thread_sanitizer)
#include <cstdarg>

#include <sched.h>

extern "C" int __interceptor_clone(int (*run)(void*), void* stack, int flags, void* argument, ...);

// QProcess starts a child in the parent's memory, which ThreadSanitizer takes for a fork and dies of. This
// makes it one.
extern "C" int clone(int (*run)(void*), void* stack, int flags, void* argument, ...) noexcept {
    std::va_list more;
    va_start(more, argument);
    int* const process_descriptor = va_arg(more, int*);
    va_end(more);
    return __interceptor_clone(run, stack, flags & ~(CLONE_VM | CLONE_VFORK), argument, process_descriptor,
                               nullptr, nullptr);
}
#endif
