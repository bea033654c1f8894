// Token reader of Drosset's exchange files ("PC_HORO", "shgn.csv", the frame
// lists and the result files). Lines come from common's DataFile and
// ReadDataLine (lines beginning with "$" are skipped, the line end is
// dropped); unlike the calculation file's NextToken in common, a field here
// ends at a blank or a comma.
#pragma once

#include <string>

namespace drosset {

/// Moves the next field of `line` into `token`. Blanks and commas before it
/// are skipped, so consecutive separators count as one and an empty field is
/// never seen. A field beginning with "'" runs to the next "'" (kept), comma
/// or end of line; any other field to the next blank or comma. The separator
/// that ends the field stays in `line`. An exhausted line gives an empty token.
/// Returns 1, or 0 for a field that is exactly "-": it stays in `line`.
int NextToken(std::string& line, std::string& token);

}  // namespace drosset
