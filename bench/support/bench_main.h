#pragma once
// Every benchmark program measures its work against a floor measured in the same run:
// register the work as "<name>" and the floor as "<name>/floor". After the run, the shared
// main prints one line "ratio <name> <R>" per pair, R = time(work) / time(floor).
#include <benchmark/benchmark.h>
