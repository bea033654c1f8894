// Embedded piles in files of the old TVK format become driven steel pipes.
#include "main/import/import_old.h"

#include "platform/userio.h"

namespace {

constexpr int16_t kDrivenPipe = 0;    // 打込鋼管
constexpr int16_t kEmbeddedPile = 2;  // 埋め込み杭

/// The embedded pile's tip values in the driven pipe's fields, as stored.
void ConvertRecord(KuiDrivingRecord& d)
{
    d.TipN = d.TipNEmbed;
    d.MeanN4D = d.TipNEmbed;
    d.PlugRatio = d.PlugEffect;
}

}  // namespace

bool Conv_OldDriving(Project& prj)
{
    if (prj.DrivingMethod != kEmbeddedPile) return false;
    Ui().MessageBox("打設条件が「埋込み杭」にされているデータは「打込鋼管」に自動的に設定されます",
                    "打設条件の変更",
                    MsgButtons::Ok,
                    MsgIcon::Exclamation);
    // Every record, the piles' own included: the rest of the program reads a
    // pile's driving values from the pile (i)(j), the representatives are
    // what older files carried.
    for (auto& row : prj.KuiTable)
        for (KuiRecord& record : row) ConvertRecord(record.KuiDriving);
    prj.DrivingMethod = kDrivenPipe;
    return true;
}
