#pragma once

// The licences a compiled program carries. Qt and the C library are linked
// into the stub statically, and their licences ask that whoever receives a
// program can read them: `NAME.EXE --licenses` prints the project's licence
// and the notices of every component in the stub, and ends. No QOR program
// reads its command line, so the flag takes nothing from any of them.

namespace stub {

// Whether the program was started with the single argument --licenses.
bool asksForLicenses(int argc, char **argv);

// Writes the licence and the notices to standard output; the exit status.
int printLicenses();

} // namespace stub
