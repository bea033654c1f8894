/*
 * Builds two messages for a save from the project, which is read and never changed. One names the
 * first soil layer whose Kh method code lies outside the allowed range; the other tells that a PC
 * pier's girders do not fit the deck.
 */
#include "main/model/save_choices.h"

#include "common/cal_codes.h"
#include "common/field_domains.h"
#include "common/run_rules.h"
#include "main/model/domaincheck.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <optional>
#include <utility>

std::string MissingChoiceRefusal(const Project& prj)
{
    const CodeRange& methods = cal_codes::KhMethodCode;
    // The loops start at 1, so the last usable index is size - 1. Taking the smaller value keeps a
    // count larger than the table from indexing past its end.
    const int rows = std::min<int>(prj.KuiCountPara(), static_cast<int>(prj.KuiTable.size()) - 1);
    for (int i = 1; i <= rows; ++i) {
        const int columns = std::min<int>(prj.KuiCountPerp(), static_cast<int>(prj.KuiTable[i].size()) - 1);
        for (int j = 1; j <= columns; ++j) {
            const KuiDosoRecord& soil = prj.KuiTable[i][j].KuiDoso;
            const int layers = std::min<int>(soil.DosoCount, static_cast<int>(soil.KhMethod.size()) - 1);
            for (int k = 1; k <= layers; ++k)
                if (soil.KhMethod[k] < methods.low || soil.KhMethod[k] > methods.high)
                    return "土質条件画面: " + run_rules::PileWords(i, j) + "の第 " + std::to_string(k) + " 層の" +
                           run_rules::kLayerKhMethod.caption + "が選ばれていません。\nKh値の計算方法を選んで下さい。";
        }
    }
    return {};
}

std::string GirderFitNotice(const Project& prj)
{
    if (prj.PierType != PierKind::Pc) return {};
    const std::optional<field_domains::GirderUnit> unit = GirderUnitOf(prj);
    if (!unit || field_domains::GirdersFitDeck(*unit)) return {};
    return run_rules::Words(field_domains::kGirderCount) + field_domains::GirderFitWhy(*unit) +
           "。\n保存しましたが、このままでは計算できません。桁本数か地覆の幅、ホロー桁の断面を直して下さい。";
}
