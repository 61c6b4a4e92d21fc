// Another program run to its end with its output gathered: the checker's collections.
#pragma once
#include <string>
#include <vector>

// What one run left behind.
struct ProgramRun {
    bool started; // false when the program could not be started at all
    int status;   // its exit status; -1 when it ended otherwise (a signal, a crash)
    std::string output;
    std::string errors;
};

ProgramRun runProgram(const char* program, const std::vector<std::string>& arguments);
// Called by the checker's collection, from several threads at once, once per scene: starts
// program with these arguments, each passed as one word exactly as given (no shell: nothing
// is split, quoted or expanded), standard input empty and nothing else inherited, and waits
// for its end, its standard output and standard error gathered apart (text lines end in LF
// on every system: a Windows child's CR LF is read back as LF).

int usableProcessors();
// Called by the checker's collection for how many scenes to check at once: the processors
// this process may run on (its affinity, as taskset sets it), at least 1.
