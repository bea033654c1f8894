// Loaded before a program (LD_PRELOAD) by the kill and full-disk tests: ends
// the program with SIGKILL, as kill -9 does, at its N-th rename, before that
// rename, so that it dies among the renames of an output set; or fills the
// disk after a given number of bytes written to regular files, so that a
// write past it fails with ENOSPC as on a full disk.
//   QSB_KILL_AT_RENAME=N       the rename to die at (0 or unset: none)
//   QSB_WRITE_SPACE=N          bytes the disk still holds (unset: no limit)
//   QSB_RENAME_COUNT_FILE=f    gets "<renames> <bytes written>" at the end
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int renames = 0;
unsigned long long written = 0;  // bytes written to regular files

__attribute__((destructor)) void WriteRenameCount()
{
    const char* file = getenv("QSB_RENAME_COUNT_FILE");
    if (file == nullptr) return;
    if (FILE* out = fopen(file, "w")) {
        fprintf(out, "%d %llu\n", renames, written);
        fclose(out);
    }
}

}  // namespace

extern "C" int rename(const char* from, const char* to)
{
    using Rename = int (*)(const char*, const char*);
    static const Rename next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    ++renames;
    const char* at = getenv("QSB_KILL_AT_RENAME");
    if (at != nullptr && atoi(at) == renames) kill(getpid(), SIGKILL);
    return next(from, to);
}

extern "C" ssize_t write(int fd, const void* bytes, size_t count)
{
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write next = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return next(fd, bytes, count);
    if (const char* space = getenv("QSB_WRITE_SPACE")) {
        const unsigned long long room = strtoull(space, nullptr, 10);
        if (written >= room) {
            errno = ENOSPC;
            return -1;
        }
        if (count > room - written) count = static_cast<size_t>(room - written);
    }
    const ssize_t done = next(fd, bytes, count);
    if (done > 0) written += static_cast<unsigned long long>(done);
    return done;
}
