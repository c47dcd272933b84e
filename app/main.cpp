// Tavlo's entry point: the program is runTavlo (run.h), which its start-up
// test runs in the same way.
#include "run.h"

int main(int argc, char* argv[]) {
    return tavlo::app::runTavlo(argc, argv);
}
