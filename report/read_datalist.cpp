// The frame lists of the analysed frame as the engine wrote them before the
// analysis: "datalist.csv" (nodes and members) and the soil-reaction limits of
// each direction "data_pmax0.csv", "data_pmax1.csv" (one line per member).
// A missing file, a count beyond the lines present or a member end that is
// no node of the list is a fatal input error naming the file.
#include "report/read_datalist.h"

#include <string>

#include "common/frame_formats.h"
#include "common/printf_text.h"
#include "common/result_formats.h"
#include "common/rounding.h"
#include "report/report_data.h"
#include "report/result_input.h"

namespace drosset {

namespace {

const LineFormat kCounts = CommaFormatFields(result_format::kListCounts);
const LineFormat kNode = CommaFormatFields(result_format::kListNode);
const LineFormat kMember = CommaFormatFields(result_format::kListMember);
const LineFormat kMemberSoil = CommaFormatFields(result_format::kListMemberSoil);
const LineFormat kLimits = CommaFormatFields(result_format::kPressureLimits);

/// A code of `range` from data line `at`; another is refused naming the line.
int RangeCode(const ResultLines& in, std::size_t at, int code, const CodeRange& range)
{
    if (code < range.low || code > range.high)
        in.Refuse(at,
                  std::string(range.what) + " " + std::to_string(code) + " は不正です(" + std::to_string(range.low) +
                      "～" + std::to_string(range.high) + ")");
    return code;
}

}  // namespace

void ReadDataList(CReportData& job)
{
    ResultLines list(job.Folder / "datalist.csv", FieldLayout::Commas);
    ResultLines limits[2] = {ResultLines(job.Folder / "data_pmax0.csv", FieldLayout::Commas),
                             ResultLines(job.Folder / "data_pmax1.csv", FieldLayout::Commas)};
    job.Frame = CReportFrame{};

    Fields counts = list.NextFields(kCounts);
    const int nodeCount = list.CheckedCount(0, counts.Int(), static_cast<long>(list.Left()), "節点数");
    const int memberCount =
        list.CheckedCount(0, counts.Int(), static_cast<long>(list.Left() - nodeCount) / 2, "部材数");
    counts.End();
    // One line per member in each limits file. Where both limits files
    // agree with each other, the list's count is the one at fault.
    const auto memberLines = static_cast<std::size_t>(memberCount);
    if (limits[0].size() != memberLines && limits[0].size() == limits[1].size())
        list.Refuse(0,
                    "部材数 " + std::to_string(memberCount) + " が " + limits[0].name() + " と " + limits[1].name() +
                        " の " + std::to_string(limits[0].size()) +
                        " 行と合いません(どちらかのファイルが壊れています)");
    for (const ResultLines& file : limits)
        if (file.size() != memberLines)
            throw FatalInputError(file.name() + ": 行数 " + std::to_string(file.size()) + " が " + list.name() +
                                  " の部材数 " + std::to_string(memberCount) +
                                  " と合いません(どちらかのファイルが壊れています)");

    for (int k = 0; k < nodeCount; ++k) {
        const std::size_t at = list.size() - list.Left();
        Fields f = list.NextFields(kNode);
        CReportNode& node = job.Frame.Nodes.emplace_back();
        node.Number = f.Int();
        // Nodes are listed by their numbers 0, 1, ...: a line repeated or lost.
        if (node.Number != k)
            list.Refuse(at,
                        "節点番号 " + std::to_string(node.Number) + " の所は節点 " + std::to_string(k) +
                            "です(行が重複しているか、順序が違います)");
        node.X = f.Real();
        node.Y = f.Real();
        node.XCopy = node.X;
        node.Support = RangeCode(list, at, f.Int(), frame_format::kSupportCode);
        node.SupportSub = RangeCode(list, at, f.Int(), frame_format::kSupportSubCode);
        f.End();
    }
    for (int k = 0; k < memberCount; ++k) {
        const std::size_t at = list.size() - list.Left();
        Fields f = list.NextFields(kMember);
        CReportMember& m = job.Frame.Members.emplace_back();
        m.NodeI = list.CheckedCount(at, f.Int(), nodeCount - 1L, "節点番号");
        m.NodeJ = list.CheckedCount(at, f.Int(), nodeCount - 1L, "節点番号");
        // Printed as mantissa x 10^exponent, which a negative modulus has
        // not; the engine takes no member without stiffness. (Kh -1 marks a
        // member without soil.)
        m.E = f.Size(false);
        m.A = f.Real();
        m.I = f.Real();
        m.NValue = f.Real();
        m.Kh = f.Real();
        m.KhIn = f.Real();
        m.KhOut = f.Real();
        m.Extra1 = f.Real();
        m.Extra2 = f.Real();
        f.End();
        const std::size_t soilAt = list.size() - list.Left();
        Fields soil = list.NextFields(kMemberSoil);
        m.E0 = soil.Real();
        m.KhMethod = RangeCode(list, soilAt, soil.Int(), frame_format::kKhMethodCode);
        m.Beta = soil.Real();
        soil.End();
        m.EExp = FormatExponent(m.E);
        m.AExp = FormatExponent(m.A);
        m.IExp = FormatExponent(m.I);
        m.KhExp = FormatExponent(m.Kh);
        m.KhInExp = FormatExponent(m.KhIn);
        m.KhOutExp = FormatExponent(m.KhOut);
        for (int d = 0; d < 2; ++d) {
            Fields limit = limits[d].NextFields(kLimits);
            m.Kp[d] = limit.Real();
            m.PhuUpper[d] = limit.Real();
            m.PhuLower[d] = limit.Real();
            limit.End();
        }
    }
    list.ExpectEnd();
    for (const ResultLines& file : limits) file.ExpectEnd();
}

}  // namespace drosset
