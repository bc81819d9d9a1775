#pragma once
// Every benchmark program measures its work against a floor measured in the same run:
// register the work as "<name>" and the floor as "<name>/floor". After the run, the shared
// main prints one line "ratio <name> <R>" per pair, R = time(work) / time(floor). A step
// that runs on all cores also registers "<name>/floor-all-cores", the same plain work on
// all cores (bench/support/all_cores.h): its line is "ratio <name>-all-cores <R>".
#include <benchmark/benchmark.h>

#include <string>

// A note printed after the ratio of `name` on its line: "ratio <name> <R> <note>" (`name`
// as the line says it, "<name>-all-cores" for the ratio against all cores).
void NoteBesideRatio(const std::string& name, const std::string& note);
