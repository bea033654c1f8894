// Catalogues installed beside the programs and read once at start-up:
//   "PC_HORO"        the hollow-girder catalogue edition
//   "HoroData.hro"   edition 0: 16 sections, 3 dimension lines each
//   "HoroData.hro2"  edition 1: 28 sections, 4 dimension lines each
//   "HoroData.hro3"  any other edition: 31 sections, 4 dimension lines each
//   "Kt_s_jpn.kui"   steel pipe piles: diameters and their wall-thickness rows
// They survive New and Open: a project file carries only the chosen values.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

constexpr int kHoroCatalogSlots = 41;  // HoroCatalog(0..40)
constexpr int kHoroPropColumns = 8;    // Ac, yu, yl, ep, I, wu, wl, wp
constexpr int kHoroDimSlots = 32;      // slot 8j + k = value k of dimension line j
constexpr int kKuiCatalogSlots = 51;   // KuiCatalog(0..50)
constexpr int kKuiPropCount = 4;       // section values per wall thickness

/// One catalogue girder.
struct HoroSection {
    std::string Name;  // designation shown in the girder list
    /// Row 0 gross concrete section, row 1 transformed with the PC steel:
    /// Ac or Ae (cm2), yu (cm), yl (cm), ep (cm), I (cm4), wu, wl, wp (cm3).
    std::array<std::array<double, kHoroPropColumns>, 2> HoroProp{};
    std::array<double, kHoroDimSlots> HoroDim{};  // mm (a few slots are counts or flags)
    bool operator==(const HoroSection&) const = default;
};

/// One pipe diameter of the steel-pile catalogue.
struct KuiCatEntry {
    int16_t RowCount = 0;  // wall-thickness rows
    double Diameter = 0;   // mm
    /// Indices 0..RowCount: rows 0..RowCount-1 used, the last element stays 0.
    std::vector<double> Thick;                            // mm
    std::array<std::vector<double>, kKuiPropCount> Prop;  // the file's four values after the thickness, per row
    bool operator==(const KuiCatEntry&) const = default;
};

/// The catalogues the program holds. Only the readers and loaders below
/// change them (through CatalogueLoader, private to catalog.cpp); everyone
/// else reads them through Catalogues().
class CatalogueSet {
public:
    int16_t HoroEdition() const { return horoEdition_; }  // from "PC_HORO"
    int16_t HoroCount() const { return horoCount_; }      // sections read: 16, 28 or 31; 0 when the catalogue failed
    /// HoroCatalog(0..40); slots from HoroCount on are empty.
    const std::array<HoroSection, kHoroCatalogSlots>& HoroCatalog() const { return horoCatalog_; }
    int16_t KuiCatLast() const { return kuiCatLast_; }  // last used index of KuiCatalog; -1 when empty
    /// KuiCatalog(0..50); entries after KuiCatLast are empty.
    const std::array<KuiCatEntry, kKuiCatalogSlots>& KuiCatalog() const { return kuiCatalog_; }

private:
    friend class CatalogueLoader;
    int16_t horoEdition_ = 0;
    int16_t horoCount_ = 0;
    std::array<HoroSection, kHoroCatalogSlots> horoCatalog_{};
    int16_t kuiCatLast_ = -1;
    std::array<KuiCatEntry, kKuiCatalogSlots> kuiCatalog_{};
};

/// The catalogues read at start-up, one set per process.
const CatalogueSet& Catalogues();

/// A catalogue file that is missing, cannot be decoded, ends early or holds
/// a count out of range. The message names the file and the reason.
/// `Opened` is false for a file that cannot be opened at all, true for one
/// that opens but is damaged.
class CatalogError : public std::runtime_error {
public:
    explicit CatalogError(const std::string& what, bool opened = true)
        : std::runtime_error(what),
          Opened(opened)
    {
    }
    bool Opened;
};

/// Sections of an edition, and its file: 0 -> 16, "HoroData.hro";
/// 1 -> 28, "HoroData.hro2"; any other -> 31, "HoroData.hro3".
int16_t HoroCountOfEdition(int16_t edition);
std::string HoroFileOfEdition(int16_t edition);

/// Reads "PC_HORO" of the program folder; sets HoroEdition and HoroCount.
/// Throws CatalogError (catalogues unchanged) when the file fails.
void Read_PcHoro(const std::string& appPath);

/// Read `count` sections of a girder catalogue with 3 (Read_HoroData3) or
/// 4 (Read_HoroData4) dimension lines per section into HoroCatalog and set
/// HoroCount to `count`; slots the file does not fill are 0, sections beyond
/// `count` are not read. Throws CatalogError (catalogues unchanged) when the
/// file fails.
void Read_HoroData3(const std::string& path, int16_t count);
void Read_HoroData4(const std::string& path, int16_t count);

/// The entries 0..last of a steel-pile catalogue file, leaving the held
/// catalogue as it is. Throws CatalogError when the file fails.
std::vector<KuiCatEntry> ReadKuiCatalogEntries(const std::string& path);

/// Reads the steel-pile catalogue into KuiCatalog and KuiCatLast.
/// Throws CatalogError (catalogue unchanged) when the file fails.
void Read_KuiCatalog(const std::string& path);

/// Start-up: "PC_HORO", then the girder catalogue of its edition. A file that
/// cannot be opened shows its path followed by "ファイルを開けません", one
/// that opens but is damaged its path followed by "ファイルが壊れています" and
/// the place on the next line; the program goes
/// on: without "PC_HORO" as edition 0 (as the child programs read it), without
/// the girder catalogue with no sections.
void Load_HoroCatalogue(const std::string& appPath);

/// Start-up: the steel-pile catalogue; on failure the message above and an
/// empty catalogue.
void Load_KuiCatalogue(const std::string& appPath);

/// Empties both catalogues (edition 0, no sections, no diameters).
void Clear_Catalogues();
