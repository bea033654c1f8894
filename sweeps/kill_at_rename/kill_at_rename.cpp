// Loaded before a program (LD_PRELOAD) by the kill tests: ends the program
// with SIGKILL, as kill -9 does, at its N-th rename, before that rename, so
// that it dies among the renames of an output set.
//   QSB_KILL_AT_RENAME=N       the rename to die at (0 or unset: none)
//   QSB_RENAME_COUNT_FILE=f    gets the program's count of renames at its end
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

int renames = 0;

__attribute__((destructor)) void WriteRenameCount()
{
    const char* file = getenv("QSB_RENAME_COUNT_FILE");
    if (file == nullptr) return;
    if (FILE* out = fopen(file, "w")) {
        fprintf(out, "%d\n", renames);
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
