/*
 * The program does nothing but return exit status 1.
 */
#include "records/byte_reader.h"

int main() { return 1; }
