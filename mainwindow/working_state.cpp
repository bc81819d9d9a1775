/*
 * Keeps the program's single WorkingState; a reset assigns over it, so references stay valid.
 */
#include "mainwindow/working_state.h"

namespace {
WorkingState g_work;
}

WorkingState& Work() { return g_work; }

void ResetWorkingState() { g_work = WorkingState{}; }
