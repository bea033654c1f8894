/*
 * Starts a run in a folder only after two checks, first of the lock and then of the outputs
 * already there, so a refused run deletes nothing. HasExtension compares file name endings without
 * regard to case.
 */
#include "common/program_run.h"

#include "platform/files.h"

#include <cctype>
#include <stdexcept>

void BeginRun(const RunLock& run, const std::filesystem::path& folder, bool (*ownName)(std::string_view name))
{
    if (run.Busy()) throw std::runtime_error(folder.string() + ": " + kAnotherRunText);
    if (!run.Holds()) throw std::runtime_error(run.Refusal());
    int refusal = 0;
    if (const std::filesystem::path refused = FirstRefusedOutput(folder, ownName, &refusal); !refused.empty())
        throw std::runtime_error(refused.string() + " に書き込めません（" + SystemReason(refusal) + "）");
    RemoveLeftoverTemporaries(folder, ownName);
}

bool HasExtension(std::string_view name, std::string_view extension)
{
    // Without this test the subtraction below would wrap around for a short name.
    if (name.size() < extension.size()) return false;
    const std::string_view end = name.substr(name.size() - extension.size());
    // The casts are needed because toupper is undefined for negative char values.
    for (std::size_t k = 0; k < end.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(end[k])) != std::toupper(static_cast<unsigned char>(extension[k])))
            return false;
    return true;
}
