#pragma once
// Every benchmark program measures its work against a floor measured in the same run:
// register the work as "<name>" and the floor as "<name>/floor". After the run, the shared
// main prints one line "ratio <name> <R>" per pair, R = time(work) / time(floor).
#include <benchmark/benchmark.h>

#include <string>

// A note printed after the ratio of `name` on its line: "ratio <name> <R> <note>".
void NoteBesideRatio(const std::string& name, const std::string& note);
