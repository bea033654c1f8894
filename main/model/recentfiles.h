// The recent-file list: the last four project files opened or saved under a
// new name, newest first, kept in the per-user settings ("QSB_SI",
// section "Recent Files", values "RecentFile1".."RecentFile4") and shown as
// items 1..5 of the File menu.
#pragma once

#include <array>
#include <cstdint>
#include <string>

/// The settings values "RecentFile<n>"; a missing value reads as empty.
class RecentFileStore {
public:
    virtual ~RecentFileStore() = default;
    virtual std::string Get(int n) const = 0;
    virtual void Set(int n, const std::string& path) = 0;
};

constexpr int kRecentFileEntries = 4;  // entries ever stored
constexpr int kRecentFileItems = 5;    // menu items Menu_RecentFile(1..5)

/// Captions and visibility of the menu items 1..5 (element 0 unused). The
/// captions are the list as the program sees it: searches compare captions.
struct RecentFileMenu {
    std::array<std::string, kRecentFileItems + 1> Caption;
    std::array<bool, kRecentFileItems + 1> Visible{};
    RecentFileMenu();  // design captions "RecentFile1".."RecentFile5", hidden
};

/// index = the first item 1..4 whose caption equals path exactly (true);
/// otherwise index = 4 (false).
bool Find_RecentFile(const RecentFileMenu& menu, const std::string& path, int16_t& index);

/// Moves entries index-1 .. 1 one place down (bottom first, empty ones not
/// moved), then stores path as entry 1.
void Shift_RecentFiles(RecentFileStore& store, const std::string& path, int16_t index);

/// When entry 1 is empty nothing changes; otherwise the stored entries, in
/// order, become the captions of items 1, 2, … and those items are shown.
/// An item is never hidden.
void Load_RecentFiles(const RecentFileStore& store, RecentFileMenu& menu);

/// Puts path at the top of the list and refreshes the menu.
void Add_RecentFile(RecentFileStore& store, RecentFileMenu& menu, const std::string& path);
