// A library preloaded into abcimport that counts how often the file OPEN_COUNTER_PATH names is
// opened: each open of a path ending in that name adds one byte to the file OPEN_COUNTER_LOG.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// The build hides every name by default; these must take the place of the C library's.
#define EXPORTED __attribute__((visibility("default")))

typedef int (*OpenFunc)(const char*, int, ...);
typedef int (*OpenAtFunc)(int, const char*, int, ...);
typedef FILE* (*FopenFunc)(const char*, const char*);

static void Count(const char* path)
{
    const char* watched = getenv("OPEN_COUNTER_PATH");
    const char* log = getenv("OPEN_COUNTER_LOG");
    if (!watched || !log || !path)
        return;
    const size_t length = strlen(path), tail = strlen(watched);
    if (length < tail || strcmp(path + length - tail, watched) != 0)
        return;
    // The log is opened through the real open, so that it is not counted itself; appends from
    // several threads do not overwrite one another.
    const OpenFunc real = (OpenFunc)dlsym(RTLD_NEXT, "open");
    const int fd = real(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0)
    {
        (void)!write(fd, "o", 1);
        close(fd);
    }
}

// The mode is only there when the flags create a file.
static int ModeOf(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, int) : 0;
}

#define TAKE_MODE(flags)                                                                           \
    va_list args;                                                                                  \
    va_start(args, flags);                                                                         \
    const int mode = ModeOf(flags, args);                                                          \
    va_end(args)
#define FORWARD_OPEN(name)                                                                         \
    EXPORTED int name(const char* path, int flags, ...)                                            \
    {                                                                                              \
        TAKE_MODE(flags);                                                                          \
        Count(path);                                                                               \
        return ((OpenFunc)dlsym(RTLD_NEXT, #name))(path, flags, mode);                             \
    }
#define FORWARD_OPENAT(name)                                                                       \
    EXPORTED int name(int folder, const char* path, int flags, ...)                                \
    {                                                                                              \
        TAKE_MODE(flags);                                                                          \
        Count(path);                                                                               \
        return ((OpenAtFunc)dlsym(RTLD_NEXT, #name))(folder, path, flags, mode);                   \
    }
#define FORWARD_FOPEN(name)                                                                        \
    EXPORTED FILE* name(const char* path, const char* mode)                                        \
    {                                                                                              \
        Count(path);                                                                               \
        return ((FopenFunc)dlsym(RTLD_NEXT, #name))(path, mode);                                   \
    }

FORWARD_OPEN(open)
FORWARD_OPEN(open64)
FORWARD_OPENAT(openat)
FORWARD_OPENAT(openat64)
FORWARD_FOPEN(fopen)
FORWARD_FOPEN(fopen64)
