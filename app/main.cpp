/*
 * Hands the whole run to ProgramMain and returns 0 afterwards.
 */
#include "app/program_main.h"

int main() {
  ProgramMain();
  return 0;
}
