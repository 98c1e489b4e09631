#include "config/zentinst_run.h"

int main(int argc, char** argv) { return zentary::ZentinstMain(argc, argv); }
