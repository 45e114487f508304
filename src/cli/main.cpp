#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/terminal_output.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // Standard input is read as bytes, as a file is: text mode would turn
    // CR LF into LF and end the input at the first Ctrl+Z.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!cli::standardOutputIsTerminal()) return cli::runCli(arguments, std::cout, std::cerr);
    cli::ControlEscapingBuffer escaping(*std::cout.rdbuf());
    std::ostream terminal(&escaping);
    return cli::runCli(arguments, terminal, std::cerr);
}
