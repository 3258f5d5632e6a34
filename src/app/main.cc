// QUENDIX: converts a SpitFire user file into a SIMPLEX 1.03 USERLIST.BBS.
// It takes no arguments and reads no environment: the operator's two
// answers are the only choices.

#include "app/run.h"

int main() {
  quendix::startProgram();
  quendix::runConversion();
}
