// main.cpp: the program `zelto`. It takes no arguments: it plays the show from the
// files in the current folder.
#include "show/demo_main.h"

int main() { return run_show(show_files{}); }
