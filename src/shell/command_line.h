// The options the program answers on the terminal before it opens any
// window: --help and --version need no display, so they are looked at before
// Qt connects to one.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace shell {

// The --help text.
std::string programUsageText();

// When arguments (without the program name) ask for --help or --version,
// writes the answer to out and gives the exit status; otherwise nothing, and
// the program starts as usual. The first of the two options named wins.
std::optional<int> answerWithoutWindow(const std::vector<std::string>& arguments,
                                       std::ostream& out);

}  // namespace shell
