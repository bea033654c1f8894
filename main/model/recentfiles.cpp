/*
 * Adding a path looks it up among the menu captions, moves the stored entries above that position
 * down by one, writes the path as entry 1 and reloads the captions from the store.
 */
#include "main/model/recentfiles.h"

RecentFileMenu::RecentFileMenu()
{
    for (int k = 1; k <= kRecentFileItems; ++k) Caption[k] = "RecentFile" + std::to_string(k);
}

bool Find_RecentFile(const RecentFileMenu& menu, const std::string& path, int16_t& index)
{
    for (int16_t k = 1; k <= kRecentFileEntries; ++k) {
        if (menu.Caption[k] == path) {
            index = k;
            return true;
        }
    }
    // With position 4 the shift copies 3, 2, 1 downwards, so a full list loses its old entry 4. A
    // path found at 2 moves entry 1 alone.
    index = kRecentFileEntries;
    return false;
}

void Shift_RecentFiles(RecentFileStore& store, const std::string& path, int16_t index)
{
    for (int n = index - 1; n >= 1; --n) {
        const std::string entry = store.Get(n);
        if (!entry.empty()) store.Set(n + 1, entry);
    }
    store.Set(1, path);
}

void Load_RecentFiles(const RecentFileStore& store, RecentFileMenu& menu)
{
    if (store.Get(1).empty()) return;
    int item = 1;
    for (int n = 1; n <= kRecentFileEntries; ++n) {
        const std::string entry = store.Get(n);
        if (entry.empty()) continue;
        menu.Caption[item] = entry;
        menu.Visible[item] = true;
        ++item;
    }
}

void Add_RecentFile(RecentFileStore& store, RecentFileMenu& menu, const std::string& path)
{
    int16_t index = 0;
    Find_RecentFile(menu, path, index);
    Shift_RecentFiles(store, path, index);
    Load_RecentFiles(store, menu);
}
