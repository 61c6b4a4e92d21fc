// The command line's words as UTF-8, whatever code page the system runs in.
#pragma once

char** utf8Arguments(int& argc, char** argv);
// Called first by the main of both programs: the words of their command line in UTF-8, the
// form every path takes inside the programs. POSIX hands over argv itself; Windows reads the
// wide command line, since the narrow argv it gives a program holds the ANSI code page's
// version of each word (a letter outside it comes as "?"). The words live until the end.
