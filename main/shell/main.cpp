// Halvane, the main program: the window in which a pier is described,
// saved and calculated.
#include "main/shell/startup.h"

int main(int argc, char** argv) { return Halvane_Main(argc, argv); }
