// The switches and codes of a file just read: each one the file carried must
// lie in the range the programs give it.
#include "common/cal_codes.h"
#include "main/reader/sections.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace {

// Ties a model field's address to its present value and its allowed range. The address serves only
// as a key, compared with the one LineReader recorded; the value is copied here, so the list has
// to be built after the read.
struct CodeField {
    const void* field;
    double code;  // a switch the model holds as a real is a code only when whole
    CodeRange range;

    CodeField(const int16_t* f, CodeRange r)
        : field(f),
          code(*f),
          range(r)
    {
    }
    CodeField(const double* f, CodeRange r)
        : field(f),
          code(*f),
          range(r)
    {
    }
    // An enum goes through Code() to its number, so a value outside the named enumerators, which
    // NextCode can store by its cast, is still judged by range.
    CodeField(const PierKind* f, CodeRange r)
        : field(f),
          code(Code(*f)),
          range(r)
    {
    }
    CodeField(const StudyDirection* f, CodeRange r)
        : field(f),
          code(Code(*f)),
          range(r)
    {
    }
};

/// Every switch and code of the model that a file line can set.
std::vector<CodeField> CodeFields(const Project& prj)
{
    namespace c = cal_codes;
    // Each entry must name the very element handed to LineReader, such as BeamAttr[0] rather than
    // the whole array, or its address finds no line and the code goes unjudged.
    std::vector<CodeField> fields = {
        {&prj.PierType, c::PierType},
        {&prj.BatterPileFlag, c::BatterPileFlag},
        {&prj.CalMethod, c::CalMethod},
        {&prj.DesignMethod, c::DesignMethod},
        {&prj.CalDirection, c::CalDirection},
        {&prj.ThetaMethod, c::ThetaMethod},
        {&prj.SlabMode, c::SlabMode},
        {&prj.SlabJoint[0], c::SlabJoint},
        {&prj.SlabJoint[1], c::SlabJoint},
        {&prj.RoundMethod, c::RoundMethod},
        {&prj.Jobuko.BeamSectMode, c::BeamSectMode},
        {&prj.Jobuko.HoroJoint, c::HoroJoint},
        {&prj.Jobuko.Curb[0].Pattern, c::CurbPattern},
        {&prj.Jobuko.Curb[1].Pattern, c::CurbPattern},
        {&prj.KuiTipCond, c::KuiTipCond},
        {&prj.KuiLengthMode, c::KuiLengthMode},
        {&prj.KuiHeadCut, c::KuiHeadCut},
        {&prj.BucklingMethod, c::BucklingMethod},
        {&prj.KuiTiltDir, c::KuiTiltDir},
        {&prj.KuiSelfWeight, c::KuiSelfWeight},
        {&prj.RigidZone, c::RigidZone},
        {&prj.KuiWeightMode[0], c::KuiWeightMode},
        {&prj.KuiWeightMode[1], c::KuiWeightMode},
        {&prj.DrivingMethod, c::DrivingMethod},
        {&prj.NakaboriCode, c::NakaboriCode},
        {&prj.NakaboriMethod, c::NakaboriMethod},
        {&prj.NegFriction, c::NegFriction},
        {&prj.DosoFactors.PassiveFormula, c::PassiveFormula},
        {&prj.DosoFactors.WallFrictionRule, c::WallFrictionRule},
        {&prj.Gaibu.BerthMode, c::BerthMode},
        {&prj.Jobuko.BlockModel.BeamAttr[0], c::MemberAttr},
        {&prj.Jobuko.BlockModel.BeamAttr[1], c::MemberAttr},
    };
    for (int d = 0; d < 2; ++d) {
        fields.push_back({&prj.Gaibu.CraneState[d], c::CraneState});
        fields.push_back({&prj.Gaibu.CraneEqState[d], c::CraneState});
    }
    // Lists whole arrays, whatever LoadCount says: rows that were not read have no recorded line
    // and drop out later. UpliftFlag is read as a real, so it takes the double constructor.
    for (std::size_t lc = 0; lc < prj.Gaibu.MomentFlag.size(); ++lc) {
        fields.push_back({&prj.Gaibu.MomentFlag[lc], c::MomentFlag});
        fields.push_back({&prj.Gaibu.UpliftFlag[lc], c::UpliftFlag});
        const ConcLoad& loads = prj.Gaibu.Loads[lc];
        for (std::size_t k = 0; k < loads.CraneFlag.size(); ++k) {
            fields.push_back({&loads.CraneFlag[k], c::CraneFlag});
            fields.push_back({&loads.CraneState[k], c::CraneState});
        }
    }
    // The loop variables must stay references. A copy would give the address of a local, which
    // matches no field that was read.
    for (const auto& group : prj.Jobuko.BlockModel.MemberAttr)
        for (const auto& row : group)
            for (const int16_t& attr : row) fields.push_back({&attr, c::MemberAttr});
    // ReadCorrosion fills only the records of row 0, yet all rows are listed; the others are
    // passed over for want of a recorded line.
    for (const auto& row : prj.KuiTable)
        for (const KuiRecord& kui : row) {
            for (const int16_t& type : kui.KuiDim.KuiType) fields.push_back({&type, c::KuiType});
            for (const int16_t& protect : kui.KuiFsk.FskProtect) fields.push_back({&protect, c::FskProtect});
            for (const int16_t& mode : kui.KuiFsk.FskLimitMode) fields.push_back({&mode, c::FskLimitMode});
            fields.push_back({&kui.KuiDoso.SkinFriction, c::SkinFriction});
            for (const int16_t& layer : kui.KuiDoso.BearingLayer) fields.push_back({&layer, c::BearingLayer});
            for (const int16_t& method : kui.KuiDoso.KhMethod) fields.push_back({&method, c::KhMethodCode});
        }
    return fields;
}

/// A code as a message shows it: "-1", "0.5".
std::string CodeText(double code)
{
    char text[32];
    // Prints whole codes without a decimal point, and the longest result, about 17 characters,
    // fits the buffer.
    std::snprintf(text, sizeof text, "%.10g", code);
    return text;
}

}  // namespace

// Joins the model's codes to the values read by field address and words a message for the bad code
// on the lowest line, or returns nothing. `read` must be the object the lines were read into: a
// copy has other addresses, and no code would be found.
std::optional<std::string> OutOfRangeCode(const Project& read, const std::vector<LineReader::ValueRead>& values)
{
    // A field the file did not set keeps a value of ours (a default, a
    // spread copy of a field checked here): only fields read are judged.
    std::map<const void*, std::size_t> lineOf;
    // A field read more than once keeps its last line, the one its present value came from.
    for (const LineReader::ValueRead& v : values) lineOf[v.field] = v.line;
    std::optional<std::size_t> firstLine;
    std::string refusal;
    for (const CodeField& f : CodeFields(read)) {
        const auto at = lineOf.find(f.field);
        // Judges what the model holds now, not the number in ValueRead: a corrosion limit mode
        // that ReadCorrosion replaced by 1 counts as 1. The trunc test catches fractions inside
        // the range, such as 0.5 in 0 to 1.
        const bool inSet = f.code >= f.range.low && f.code <= f.range.high && f.code == std::trunc(f.code);
        if (at == lineOf.end() || inSet) continue;
        if (firstLine && *firstLine <= at->second) continue;
        firstLine = at->second;
        refusal = std::to_string(at->second) + "行目: " + f.range.what + " " + CodeText(f.code) + " が " +
                  std::to_string(f.range.low) + "～" + std::to_string(f.range.high) + " の範囲にありません。";
    }
    if (!firstLine) return std::nullopt;
    return refusal;
}
