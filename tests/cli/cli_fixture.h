// jestwell-cli run as a user runs it: real files, exit status, the texts on
// standard output and standard error, a settings folder of its own.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "file_bytes.h"
#include "scratch_folder.h"

namespace cli_test {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

using test_support::readFile;
using test_support::writeFile;

class CliTest : public ::testing::Test {
  protected:
    CliTest() {
        std::filesystem::create_directories(m_folder.file("config"));
        std::filesystem::create_directories(m_folder.file("tmp"));
    }

    std::string file(const std::string& name) const { return m_folder.file(name); }

    // Standard output goes to the file "out" unless another one is named.
    // Standard output goes to the file "out" unless another one is named;
    // standard input comes from inputFrom when one is named.
    CliRun cli(const std::vector<std::string>& arguments, const std::string& outputTo = {},
               const std::string& inputFrom = {}) {
        std::string command = "XDG_CONFIG_HOME=" + quoted(file("config")) +
                              " XDG_STATE_HOME=" + quoted(file(m_stateFolder)) +
                              " XDG_DATA_HOME=" + quoted(file("data")) +
                              " TEMP=" + quoted(file("tmp")) + " " + quoted(JESTWELL_CLI);
        for (const std::string& argument : arguments) command += " " + quoted(argument);
        command +=
            " >" + quoted(outputTo.empty() ? file("out") : outputTo) + " 2>" + quoted(file("err"));
        if (!inputFrom.empty()) command += " <" + quoted(inputFrom);
        const int raw = std::system(command.c_str());
        CliRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(file("out")),
                   readFile(file("err"))};
        return run;
    }

    // The same with standard input reading input.
    CliRun cliWithInput(const std::vector<std::string>& arguments, const std::string& input) {
        writeFile(file("in"), input);
        return cli(arguments, {}, file("in"));
    }

    // A database of three jokes, made through the companion itself in the
    // given encoding (--database-encoding).
    std::string threeJokes(const std::string& encoding = "utf-8") {
        writeFile(
            file("three.txt"),
            "Type\nPun\nTitle\nThe cat pun\nText\nA cat walks in.\nIt stays.\nMemo\nheard 2020\n"
            "Type\nStory\nTitle\nA dog story\nText\nOnce a dog.\nMemo\n"
            "Type\nPun\nTitle\nAnother pun\nText\nNo animals.\nMemo\n");
        EXPECT_EQ(
            cli({"import", "--database-encoding", encoding, file("three.txt"), file("three.dbf")})
                .status,
            0);
        return file("three.dbf");
    }

    test_support::ScratchFolder m_folder;
    // Where the companion keeps what was told and the favourites: a test
    // names another folder for another user.
    std::string m_stateFolder = "state";
};

}  // namespace cli_test
