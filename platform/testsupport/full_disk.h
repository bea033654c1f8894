// A full disk for tests: a limit on the output of this process
// (platform/files.h), or a small tmpfs mounted for the test and filled up,
// where the system allows a mount (as root); and the files of a folder, to
// show that a failed run left them as they were.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

#include "platform/files.h"
#include "testsupport.h"

namespace full_disk {

namespace fs = std::filesystem;

/// Every regular file of `folder` by name, with its bytes; a temporary file
/// left behind shows as one more name.
inline std::map<std::string, std::string> FolderBytes(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = testsupport::ReadBytes(entry.path());
    return files;
}

/// While it lives, this process's outputs find a disk with only `bytes` free.
class OutputSpace {
public:
    explicit OutputSpace(std::size_t bytes) { SetOutputSpaceForTest(bytes); }
    ~OutputSpace() { SetOutputSpaceForTest(std::nullopt); }
    OutputSpace(const OutputSpace&) = delete;
    OutputSpace& operator=(const OutputSpace&) = delete;
};

/// A tmpfs of `kib` KiB mounted on a new folder, unmounted with the object.
/// Not mounted() where the system refuses the mount (not root, in a
/// container without the right); why() says why.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t kib)
    {
        const std::string options = "size=" + std::to_string(kib) + "k";
        if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0)
            mounted_ = true;
        else
            why_ = std::string("a tmpfs cannot be mounted here: ") + std::strerror(errno);
    }
    ~SmallDisk()
    {
        if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const fs::path& path() const { return dir_.path(); }

    /// Fills the disk with "filler.bin" up to the last byte, then frees
    /// `freeBytes` of it (whole pages of the tmpfs).
    void FillLeaving(std::size_t freeBytes) const
    {
        const fs::path filler = path() / "filler.bin";
        std::FILE* file = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {}
        std::fclose(file);
        const auto size = fs::file_size(filler);
        fs::resize_file(filler, size > freeBytes ? size - freeBytes : 0);
    }

private:
    testsupport::TempDir dir_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace full_disk
