/*
 * Lists the kinds of thing that can stand at a path in place of a regular file, creates one of
 * them there with the matching system call, and describes what stands at a path as text. A test
 * can walk the list, place each kind and compare the text from before and after a step. Nothing
 * here removes what was placed.
 */
#include "foreign_names.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testsupport {

namespace fs = std::filesystem;

const std::vector<ForeignName>& ForeignNames()
{
    static const std::vector<ForeignName> names = {
        {ForeignKind::DanglingLink, "DanglingLink", "a link that leads nowhere"},
        {ForeignKind::LinkToFile, "LinkToFile", "a link to a file outside"},
        {ForeignKind::Folder, "Folder", "a folder"},
        {ForeignKind::Fifo, "NamedPipe", "a named pipe"},
        {ForeignKind::Device, "DeviceNode", "a device node"},
        {ForeignKind::HardLink, "HardLink", "a second name of a file outside"},
    };
    return names;
}

std::string ForeignNameTestName(const testing::TestParamInfo<ForeignName>& param) { return param.param.name; }

bool PlaceForeignName(ForeignKind kind, const fs::path& path, const fs::path& outside, std::string& whyNot)
{
    const auto made = [&whyNot](int rc) {
        if (rc != 0) whyNot = std::strerror(errno);
        return rc == 0;
    };
    // link() needs its source to exist, so the file is made first; one already there keeps its
    // bytes.
    if ((kind == ForeignKind::LinkToFile || kind == ForeignKind::HardLink) && !fs::exists(outside))
        std::ofstream(outside, std::ios::binary) << "outside";
    switch (kind) {
    case ForeignKind::DanglingLink: return made(::symlink((outside.string() + ".gone").c_str(), path.c_str()));
    case ForeignKind::LinkToFile: return made(::symlink(outside.c_str(), path.c_str()));
    case ForeignKind::Folder: return made(::mkdir(path.c_str(), 0755));
    case ForeignKind::Fifo: return made(::mkfifo(path.c_str(), 0644));
    case ForeignKind::Device: return made(::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)));  // as /dev/null
    case ForeignKind::HardLink: return made(::link(outside.c_str(), path.c_str()));
    }
    return false;
}

std::string NameState(const fs::path& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "missing";
    // lstat describes a link itself, not its target. The number of names goes up when another hard
    // link to the same file is made, while changed contents do not show.
    return std::to_string(info.st_mode & S_IFMT) + " " + std::to_string(info.st_dev) + ":" +
           std::to_string(info.st_ino) + " names " + std::to_string(info.st_nlink);
}

}  // namespace testsupport
