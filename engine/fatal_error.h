// A model the engine cannot analyse. The program writes the text to standard
// error and ends with exit code 1; no "CAL_FLG" is written.
#pragma once

#include <stdexcept>
#include <string>

namespace tornquil {

class FatalInputError : public std::runtime_error {
public:
    explicit FatalInputError(const std::string& text)
        : std::runtime_error(text)
    {
    }
};

}  // namespace tornquil
