/*
 * Holds the usage text and decides from the plain arguments whether terminal output is all that is
 * wanted. answerWithoutWindow() uses no Qt object, so it can run before the application object
 * exists.
 */
#include "shell/command_line.h"

#include "platform/version.h"

namespace shell {

std::string programUsageText() {
    return "Usage: jestwell [OPTION]... [FILE]\n"
           "Keeps a joke collection in dBASE tables and tells jokes.\n"
           "\n"
           "  FILE        a joke database (.dbf) to open instead of the default one,\n"
           "              or a text file to import, as File > Import Text File does\n"
           "  --help      show this text and exit\n"
           "  --version   show the version and exit\n"
           "\n"
           "Qt's own options (-platform NAME, -style NAME, ...) are accepted too.\n"
           "Settings live in $XDG_CONFIG_HOME/jestwell/vireve.ini, else in\n"
           "~/.config/jestwell/vireve.ini. See jestwell(1); jestwell-cli(1) works on\n"
           "joke databases from the terminal.\n";
}

std::optional<int> answerWithoutWindow(const std::vector<std::string>& arguments,
                                       std::ostream& out) {
    for (const std::string& argument : arguments) {
        // What follows "--" is a file name, so "-- --help" prints nothing here and start-up goes
        // on.
        if (argument == "--") break;
        if (argument == "--help" || argument == "-h") {
            out << programUsageText();
        } else if (argument == "--version") {
            out << "jestwell " << platform::kVersion << "\n";
        } else {
            continue;
        }
        // Flushed before the stream is tested: a buffered write may fail only now, and that must
        // give exit status 1.
        out.flush();
        return out ? 0 : 1;
    }
    return std::nullopt;
}

}  // namespace shell
