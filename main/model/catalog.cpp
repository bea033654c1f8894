/*
 * Reads the girder-section and pile catalogues from fixed-column text files into one shared
 * CatalogueSet. A reader first builds a complete vector, throwing CatalogError at the first bad
 * line, and only then does CatalogueLoader replace the held table. The Load_ functions catch that
 * error, tell the user and leave the catalogue concerned empty. The edition has to be known before
 * the girder sections are read, because it selects the file, the section count and the number of
 * dimension lines.
 */
#include "main/model/catalog.h"

#include "main/model/helpers.h"
#include "main/model/model.h"
#include "platform/number_text.h"
#include "platform/textfile.h"
#include "platform/userio.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

/// The one door through which the readers and loaders change the catalogues.
class CatalogueLoader {
public:
    // The set is built on first use, and Catalogues() returns a reference to this same object, so
    // its callers see every later reload.
    static CatalogueSet& Held()
    {
        static CatalogueSet held;
        return held;
    }
    // The count stored here is the number of sections to expect; SetHoro later replaces it with
    // the number read.
    static void SetEdition(int16_t edition, int16_t count)
    {
        Held().horoEdition_ = edition;
        Held().horoCount_ = count;
    }
    static void SetHoro(const std::vector<HoroSection>& sections)
    {
        // Emptying the table first keeps sections of a longer, earlier catalogue from surviving
        // behind the new ones. The copy does not check the size itself: Read_HoroData limits it
        // beforehand.
        Held().horoCatalog_ = {};
        std::copy(sections.begin(), sections.end(), Held().horoCatalog_.begin());
        Held().horoCount_ = static_cast<int16_t>(sections.size());
    }
    static void SetKui(const std::vector<KuiCatEntry>& entries)
    {
        Held().kuiCatalog_ = {};
        std::copy(entries.begin(), entries.end(), Held().kuiCatalog_.begin());
        // This is the last index, not a count: five entries give 4, and an empty list gives -1.
        Held().kuiCatLast_ = static_cast<int16_t>(entries.size()) - 1;
    }
    static void ClearHoro()
    {
        Held().horoCatalog_ = {};
        Held().horoCount_ = 0;
    }
};

const CatalogueSet& Catalogues() { return CatalogueLoader::Held(); }

namespace {

constexpr const char* kPcHoroFile = "PC_HORO";
constexpr const char* kKuiCatalogFile = "Kt_s_jpn.kui";

constexpr int kPropColumnWidth = 11;  // property and pile values: columns of 11 characters
constexpr int kDimColumnWidth = 8;    // girder dimensions: columns of 8 characters
constexpr int kPropLines = 2;

std::string InFolder(const std::string& folder, const std::string& name)
{
    return (std::filesystem::path(folder) / name).string();
}

/// A catalogue file as lines, with a cursor that refuses to run past the end.
class CatalogLines {
public:
    explicit CatalogLines(const std::string& path)
        : path_(path)
    {
        try {
            lines_ = ReadTextLines(path);
        } catch (const TextLineError& e) {
            // A bad line means the file did open; the false passed for a whole-file failure below
            // is what leads Show_CatalogFailure to the open-failure message.
            throw CatalogError(e.what());
        } catch (const TextFileError& e) {
            throw CatalogError(e.what(), false);
        }
    }

    std::string Next(const char* what)
    {
        if (next_ >= lines_.size())
            throw CatalogError(path_ + ": ends at line " + std::to_string(lines_.size()) + ", before " + what);
        // After the increment next_ equals the 1-based number of the line just returned, which is
        // the number Fail reports.
        return std::string(lines_[next_++]);
    }

    [[noreturn]] void Fail(const std::string& reason) const
    {
        throw CatalogError(path_ + ": line " + std::to_string(next_) + ": " + reason);
    }

    /// A count held in a whole line or field, as a 16-bit integer.
    int16_t Count(std::string_view text, const char* what) const
    {
        try {
            return VbCInt(Number(text, what));
        } catch (const std::overflow_error&) {
            Fail(std::string(what) + " out of range");
        }
    }

    /// Value k (0-based) of a line of fixed columns; a missing or blank
    /// column is 0, any other text not a number as a whole is refused.
    double Column(const std::string& line, int k, int width) const
    {
        // Column 2 of width 11 starts at character offset 22. A line that ends earlier yields no
        // text and takes the blank path to 0.
        const std::string text = CharMid(line, static_cast<std::size_t>(k) * width, width);
        if (text.find_first_not_of(' ') == std::string::npos) return 0.0;
        return Number(text, "a value");
    }

private:
    double Number(std::string_view text, const char* what) const
    {
        const std::optional<double> value = PaddedNumber(text);
        if (!value) Fail(std::string(what) + " \"" + NumberTextShown(text) + "\" is not a number");
        return *value;
    }

public:
private:
    std::string path_;
    LineTable lines_;
    std::size_t next_ = 0;
};

// Each section takes a name line, two property lines and dimLines dimension lines: 6 lines with 24
// dimensions when dimLines is 3, 7 lines with 32 when it is 4. The count must not be negative, as
// it sizes the vector.
std::vector<HoroSection> ReadHoroSections(const std::string& path, int count, int dimLines)
{
    CatalogLines file(path);
    std::vector<HoroSection> sections(count);
    for (HoroSection& section : sections) {
        section.Name = file.Next("a section name");
        for (int j = 0; j < kPropLines; ++j) {
            // Next returns a temporary string; binding it to a const reference keeps it alive for
            // the loop body.
            const std::string& line = file.Next("a property line");
            for (int k = 0; k < kHoroPropColumns; ++k) section.HoroProp[j][k] = file.Column(line, k, kPropColumnWidth);
        }
        for (int j = 0; j < dimLines; ++j) {
            const std::string& line = file.Next("a dimension line");
            for (int k = 0; k < 8; ++k) section.HoroDim[8 * j + k] = file.Column(line, k, kDimColumnWidth);
        }
    }
    return sections;
}

void Read_HoroData(const std::string& path, int16_t count, int dimLines)
{
    // If reading throws, SetHoro is not reached and the held sections stay as they were until the
    // caller clears them.
    const std::vector<HoroSection> sections =
        ReadHoroSections(path, std::clamp<int>(count, 0, kHoroCatalogSlots), dimLines);
    CatalogueLoader::SetHoro(sections);
}

void Show_CatalogFailure(const std::string& path, const CatalogError& e)
{
    if (!e.Opened) {
        Show_OpenFailure(path);
        return;
    }
    Ui().MessageBox(path + "ファイルが壊れています\n" + e.what(), App.AppTitle, MsgButtons::Ok, MsgIcon::None);
}

}  // namespace

// Any edition other than 0 or 1, negative ones included, counts as the 31-section one;
// HoroFileOfEdition branches the same way, and the two must stay in step.
int16_t HoroCountOfEdition(int16_t edition) { return edition == 0 ? 16 : edition == 1 ? 28 : 31; }

std::string HoroFileOfEdition(int16_t edition)
{
    return edition == 0 ? "HoroData.hro" : edition == 1 ? "HoroData.hro2" : "HoroData.hro3";
}

void Read_PcHoro(const std::string& appPath)
{
    CatalogLines file(InFolder(appPath, kPcHoroFile));
    const int16_t edition = file.Count(file.Next("the edition"), "edition");
    CatalogueLoader::SetEdition(edition, HoroCountOfEdition(edition));
}

void Read_HoroData3(const std::string& path, int16_t count) { Read_HoroData(path, count, 3); }

void Read_HoroData4(const std::string& path, int16_t count) { Read_HoroData(path, count, 4); }

std::vector<KuiCatEntry> ReadKuiCatalogEntries(const std::string& path)
{
    CatalogLines file(path);
    const int16_t last = file.Count(file.Next("the last diameter index"), "last diameter index");
    // A last index of -1 is valid and means an empty catalogue. The upper limit keeps the entries
    // within the slots that SetKui copies into.
    if (last < -1 || last >= kKuiCatalogSlots)
        file.Fail("last diameter index " + std::to_string(last) + " not in -1.." +
                  std::to_string(kKuiCatalogSlots - 1));

    std::vector<KuiCatEntry> catalog(static_cast<std::size_t>(last + 1));
    for (int k = 0; k <= last; ++k) {
        KuiCatEntry& entry = catalog[k];
        const std::string& head = file.Next("a diameter line");
        entry.Diameter = file.Column(head, 0, kPropColumnWidth);
        entry.RowCount = file.Count(CharMid(head, kPropColumnWidth, kPropColumnWidth), "row count");
        if (entry.RowCount < 0) file.Fail("row count " + std::to_string(entry.RowCount) + " below 0");

        // One slot more than there are rows, so the values after the last row are 0: three rows
        // fill slots 0 to 2 and slot 3 stays 0.
        const std::size_t slots = static_cast<std::size_t>(entry.RowCount) + 1;
        entry.Thick.assign(slots, 0.0);
        for (auto& values : entry.Prop) values.assign(slots, 0.0);
        for (int r = 0; r < entry.RowCount; ++r) {
            const std::string& row = file.Next("a wall-thickness row");
            entry.Thick[r] = file.Column(row, 0, kPropColumnWidth);
            // Column 0 holds the thickness, so property p sits in column p + 1.
            for (int p = 0; p < kKuiPropCount; ++p) entry.Prop[p][r] = file.Column(row, p + 1, kPropColumnWidth);
        }
    }
    return catalog;
}

void Read_KuiCatalog(const std::string& path) { CatalogueLoader::SetKui(ReadKuiCatalogEntries(path)); }

void Load_HoroCatalogue(const std::string& appPath)
{
    try {
        Read_PcHoro(appPath);
    } catch (const CatalogError& e) {
        Show_CatalogFailure(InFolder(appPath, kPcHoroFile), e);
        // Without a readable edition, loading continues with edition 0: 16 sections from
        // HoroData.hro with three dimension lines each.
        CatalogueLoader::SetEdition(0, HoroCountOfEdition(0));
    }
    const int16_t edition = Catalogues().HoroEdition();
    const std::string path = InFolder(appPath, HoroFileOfEdition(edition));
    try {
        if (edition == 0)
            Read_HoroData3(path, Catalogues().HoroCount());
        else
            Read_HoroData4(path, Catalogues().HoroCount());
    } catch (const CatalogError& e) {
        Show_CatalogFailure(path, e);
        // SetEdition has already stored the expected count, so clearing also resets it to 0;
        // otherwise it would promise sections that were not loaded. The edition is kept.
        CatalogueLoader::ClearHoro();
    }
}

void Load_KuiCatalogue(const std::string& appPath)
{
    const std::string path = InFolder(appPath, kKuiCatalogFile);
    try {
        Read_KuiCatalog(path);
    } catch (const CatalogError& e) {
        Show_CatalogFailure(path, e);
        // An empty list drops any piles loaded earlier and sets the last index to -1.
        CatalogueLoader::SetKui({});
    }
}

// Assigning over the held object resets both catalogues and the edition in place, so references
// obtained from Catalogues() remain valid.
void Clear_Catalogues() { CatalogueLoader::Held() = CatalogueSet{}; }
