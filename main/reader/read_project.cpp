// The reading frame: open, version gate, the sections in file order, the
// upgrades of older layouts, and the closing steps.
#include "main/reader/read_project.h"

#include "common/written_fields.h"
#include "main/model/derived_check.h"
#include "main/model/domaincheck.h"
#include "main/model/exampositions.h"
#include "main/model/helpers.h"
#include "main/model/inputcheck.h"
#include "main/model/snapshot.h"
#include "main/reader/sections.h"
#include "platform/files.h"
#include "platform/number_text.h"
#include "platform/textfile.h"
#include "platform/userio.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

const char* const kFileErrorTitle = "ファイルエラー";

/// What Open names before a run could refuse it: values outside their
/// domains and relations, and corrosion that eats a wall.
std::vector<std::string> OutsideDomains(const Project& prj)
{
    std::vector<std::string> outside = DomainRefusals(prj, true);
    const std::vector<std::string> corrosion = CorrosionNotices(prj);
    outside.insert(outside.end(), corrosion.begin(), corrosion.end());
    return outside;
}

void ShowDamaged(const std::string& path, const std::string& reason)
{
    Ui().MessageBox(
        path + "\r" + reason + "\r" + "読み込みを中止しました。", kFileErrorTitle, MsgButtons::Ok, MsgIcon::Critical);
}

/// The refusal of a value the writer could not write back (not finite, or
/// wider than its field), naming the line it was read from when the value
/// came from the file as it is; nothing when the writer takes every value.
/// The writer's other refusals (a count, a text) stay for the save to report.
std::optional<std::string> UnwritableValue(const Project& read, const std::vector<LineReader::ValueRead>& values)
{
    Project written = read;  // the writer derives values on its way
    // The examined positions are rebuilt from the pile rows once the project
    // is shown, as the first screen does; a save writes those. Without them
    // the writer would stop at their line and never see the values after it.
    if (written.KuiCountPara() > 0 && written.KuiCountPerp() > 0)
        Build_ExamPositions(written, {written.KuiCountPara(), written.KuiCountPerp()});
    try {
        Build_ProjectFileLines(written, App.DataVersion);
    } catch (const ProjectValueError& refused) {
        for (const LineReader::ValueRead& v : values)
            if (v.value == refused.Value()) return std::to_string(v.line) + "行目: " + refused.what() + "。";
        return std::string(refused.what()) + "。";
    } catch (const ProjectFieldError&) {
    }
    return std::nullopt;
}

/// One precision: a value with more decimals than its field carries, which
/// the box that shows it and the save would round, is refused naming its
/// line; nothing when every value is one the file carries.
std::optional<std::string> ImpreciseRefusal(const Project& read, const std::vector<LineReader::ValueRead>& values)
{
    const std::optional<ImpreciseValue> imprecise = FirstImpreciseValue(read);
    if (!imprecise) return std::nullopt;
    for (const LineReader::ValueRead& v : values)
        if (v.value == imprecise->value) return std::to_string(v.line) + "行目: " + imprecise->refusal + "。";
    return imprecise->refusal + "。";
}

/// A load case the external-force screen does not offer (常時, or a case
/// CaseFlag does not examine) becomes the case the screen shows: the
/// notice names the line, the field, the value read and the value taken;
/// nothing when the screen offers the case read.
std::optional<std::string> Offer_GaibuCase(Project& read, const std::vector<LineReader::ValueRead>& values)
{
    const int16_t offered = OfferedGaibuCase(read);
    if (offered == read.GaibuCaseNo) return std::nullopt;
    std::string at;
    for (const LineReader::ValueRead& v : values)
        if (v.field == &read.GaibuCaseNo) at = std::to_string(v.line) + "行目: ";
    auto named = [](int code) { return std::to_string(code) + "（" + LoadCaseName(code) + "）"; };
    const std::string notice = at + cal_codes::kLoadCaseWhat + " " + named(read.GaibuCaseNo) +
                               "は外力の画面で選べる検討ケースではありません。" + "\r" + named(offered) +
                               "として読み込みました。";
    read.GaibuCaseNo = offered;
    return notice;
}

constexpr const char* kNotSavedWords = "このままでは保存も計算もできません。";

/// A value the save needs given that the file carries as 0, and the values
/// the file gives otherwise than the run derives them (DerivedDifferences),
/// each named in one message; nothing when there are none.
void Show_DerivedDifferences(const std::string& path, const Project& opened)
{
    std::vector<std::string> fileLines;
    try {
        for (std::string_view line : ReadTextLines(path, kMaxProjectFileLines)) fileLines.emplace_back(line);
    } catch (const std::exception&) {
        return;  // read a moment ago: a file changed since is the next Open's to judge
    }
    // A value the save and the run need given, read as 0: every save would
    // be refused, so Open says so now.
    if (const std::string missing = GivenBeforeSaveRefusal(opened); !missing.empty())
        Ui().MessageBox(
            path + "\r" + kNotSavedWords + "\n" + missing, App.AppTitle, MsgButtons::Ok, MsgIcon::Exclamation);
    const std::vector<std::string> differences = DerivedDifferences(opened, fileLines);
    if (differences.empty()) return;
    std::string text = path + "\r" + kDerivedWords;
    for (const std::string& difference : differences) text += "\n" + difference;
    Ui().MessageBox(text, App.AppTitle, MsgButtons::Ok, MsgIcon::Exclamation);
}

void ShowNewerVersion()
{
    Ui().MessageBox(std::string("開こうとしているファイルは") + "\r" +
                        "現在使用しているシステムのバージョンよりも新しいバージョンで作成されたものです。" + "\r" +
                        "本システムを最新版にしてから開いて下さい",
                    kFileErrorTitle,
                    MsgButtons::Ok,
                    MsgIcon::Critical);
}

/// The version field: line 1 read by the format's rule
/// (common/written_fields.h), a whole number within 16 bits. Text that is
/// not a whole number stops the read; a whole number past 16 bits is
/// nothing, with `number` set to it.
std::optional<int16_t> VersionField(const std::string& line1, std::optional<double>& number)
{
    number = written_fields::VersionNumber(line1);
    if (!number)
        throw ReadStopped(
            "1行目: バージョン「" +
            (HasNumberForm(NumberTextShown(line1)) ? ShownHead(line1) : ShownHead(NumberTextShown(line1))) +
            "」を扱えません。");
    return written_fields::IntegerField(*number);
}

}  // namespace

void Clear_Tables(Project& prj)
{
    JobukoBlock& jb = prj.Jobuko;
    for (int k = 0; k <= 6; ++k) jb.BeamDim[k] = 0;  // 7 and 8 are not in the file
    jb.BeamCount = 0;
    jb.BeamSectMode = 0;
    jb.HoroJoint = 0;
    jb.BeamRows.resize(1);
    jb.UnitWeights = {};
    jb.HoroE = 0;
    jb.FillConcE = 0;
    jb.HoroPerGirder = 0;
    for (CurbRecord& curb : jb.Curb) {
        curb.Width = 0;
        curb.Pattern = 0;
    }
    jb.CurbPaveThick = 0;
    jb.Jijyu[1] = JijyuTable{};
    jb.Jijyu[2] = JijyuTable{};
    jb.SlabThick = 0;
    jb.PaveThick = 0;
    jb.Apron = 0;

    prj.HoroSectNo = 0;
    prj.HoroSpanCount = 0;
    prj.HoroLen.resize(1);

    // Every load case, berthing, traction and wave; the crane settings stay.
    GaibuBlock& g = prj.Gaibu;
    g.LoadCount = {};
    g.Loads = {};
    g.Surcharge = {};
    g.UpliftFlag = {};
    g.MomentFlag = {};
    g.MomentHeight = {};
    g.BerthMode = 0;
    g.BerthForce = 0;
    g.Traction = 0;
    g.WaveFormula = 0;
    g.SeaUnitWeight = 0;
    g.WaveHeight = 0;
}

ReadPolicy ProjectFilePolicy()
{
    ReadPolicy policy;
    policy.refuseNewer = true;
    policy.everyPileFrom = kVersionEveryPile;
    return policy;
}

bool Read_ProjectFile(const std::string& path, Project& prj) { return Read_DataFile(path, ProjectFilePolicy(), prj); }

bool Read_DataFile(const std::string& path, const ReadPolicy& policy, Project& prj)
{
    // The file must open, be CP932 text and pass the version gate before
    // anything of the model changes.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || !std::ifstream(path, std::ios::binary)) {
        Show_OpenFailure(path, UnreadableReason(path));
        return false;
    }
    // The largest project the screens can make (every table at its limit)
    // is a few megabytes; anything far beyond is not a project file and is
    // refused before it is read.
    if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error && size > kMaxInputFileBytes) {
        ShowDamaged(path,
                    "ファイルが大きすぎます（" + std::to_string(size) + " バイト。プロジェクトファイルは " +
                        std::to_string(kMaxInputFileBytes >> 20) + " MB までです）。");
        return false;
    }
    LineTable lines;
    try {
        lines = ReadTextLines(path, kMaxProjectFileLines);
    } catch (const TextLineError& e) {
        ShowDamaged(path, std::to_string(e.line()) + "行目: " + e.Reason() + "。");
        return false;
    } catch (const TextFileError&) {
        Show_OpenFailure(path, UnreadableReason(path));  // opened a moment ago, but cannot be read
        return false;
    }

    Project read = prj;  // read into a copy: a damaged file leaves the model as it was
    std::optional<std::string> notice;
    std::vector<LineReader::ValueRead> valuesRead;
    int16_t version = 0;
    PileLayout layout = PileLayout::None;
    {
        BusyCursor busy;  // while the file is read
        try {
            LineReader in(std::move(lines));
            in.Next();
            // A version beyond its field was written by no program of ours:
            // a positive one is refused like a newer version, any other as
            // damage (it would read as version 0 and run every upgrade).
            std::optional<double> number;
            const std::optional<int16_t> field = VersionField(in.Current(), number);
            if (!field) {
                if (policy.refuseNewer && number && *number > 0) {
                    ShowNewerVersion();
                    return false;
                }
                throw ReadStopped("1行目: バージョン「" + ShownHead(in.Current()) + "」を扱えません。");
            }
            version = *field;
            if (policy.refuseNewer && static_cast<float>(version) > App.DataVersion) {
                ShowNewerVersion();
                return false;
            }
            Clear_Tables(read);
            Read_GeneralSections(in, read, policy.girderValues);
            layout = PileLayoutOf(version, policy.everyPileFrom, read);
            Read_KuiDimBlocks(in, read, layout, policy.wideYieldStress);
            Read_DrivingSection(in, read, layout);
            Read_SoilSection(in, read);
            Read_GaibuSection(in, read);
            Read_PlasticitySection(in, read, policy.plasticityValues);
            in.End();
            valuesRead = in.ValuesRead();
        } catch (const ReadStopped& stop) {
            ShowDamaged(path, stop.what());
            return false;
        }
        Apply_OldDefaults(read, version);
        Convert_CraneLoads(read, version);
        Spread_RepresentativePiles(read, layout);
        if (const std::optional<std::string> refused = OutOfRangeCode(read, valuesRead)) {
            ShowDamaged(path, *refused);
            return false;
        }
        // What opens can be saved: a value too wide for its field is refused now.
        if (const std::optional<std::string> refused = UnwritableValue(read, valuesRead)) {
            ShowDamaged(path, *refused);
            return false;
        }
        if (const std::optional<std::string> refused =
                policy.onePrecision ? ImpreciseRefusal(read, valuesRead) : std::nullopt) {
            ShowDamaged(path, *refused);
            return false;
        }
        if (policy.screenRule)
            if (const std::optional<std::string> refused = policy.screenRule(read)) {
                ShowDamaged(path, *refused);
                return false;
            }
        notice = Offer_GaibuCase(read, valuesRead);
        prj = std::move(read);
    }

    App.KuiCountLoaded = -1;
    App.GaibuLoaded = -1;
    // "Kelvorina - " and the file name less its extension; a name shorter
    // than four characters (none loaded yet) leaves the caption to the caller.
    if (CharCount(App.DataFileName) >= 4) {
        Set_Caption(ProjectCaption(App.DataFileName));
    }
    App.ModifiedSinceSave = 0;
    Save_Snapshot(prj);
    if (notice) Ui().MessageBox(path + "\r" + *notice, App.AppTitle, MsgButtons::Ok, MsgIcon::Exclamation);
    // Values an earlier box let through open; the run check refuses them until corrected.
    if (const std::vector<std::string> outside = policy.domainNotice ? OutsideDomains(prj) : std::vector<std::string>{};
        !outside.empty()) {
        std::string text = path + "\r" + kOutsideDomainWords;
        // A box that fits the screen: the first few, and how many more.
        constexpr std::size_t kShownRefusals = 10;
        for (std::size_t k = 0; k < std::min(outside.size(), kShownRefusals); ++k) text += "\n" + outside[k];
        if (outside.size() > kShownRefusals)
            text +=
                "\nほか " + std::to_string(outside.size() - kShownRefusals) + " 件（計算の実行時に一つずつ示します）";
        Ui().MessageBox(text, App.AppTitle, MsgButtons::Ok, MsgIcon::Exclamation);
    }
    if (policy.derivedNotice) Show_DerivedDifferences(path, prj);
    return true;
}
