// Mirelka: turns the calculation file "TVK_WIN.CAL" of the program folder
// into the frame model of the examined section line. Exit code 0 on success;
// 1 with the reason on standard error when the input is missing or unusable
// or an output cannot be written.
#include <exception>
#include <iostream>

#include "generator/pier_model.h"

int main()
{
    try {
        CPierModel model;
        model.Generate();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
