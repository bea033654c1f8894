// The report summary "shgn.csv" and the direction flag "hoko.qqq".
#include "generator/pier_model.h"

void CPierModel::WriteShgn()
{
    // Summary lines for the report writer.
}
