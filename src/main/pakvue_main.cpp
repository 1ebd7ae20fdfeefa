// Pakvue: the executable.
#include "main/run_pakvue.h"

int main(int argc, char** argv) { return RunPakvue(argc, argv); }
