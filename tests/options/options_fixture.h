// A settings file of its own in a temporary folder, scripted prompts and a
// minutes timer that counts its restarts.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "checked_prompts.h"
#include "options/restartable_timer.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"

namespace options {

class CountingTimer : public RestartableTimer {
  public:
    void restart() override { ++restarts; }
    int restarts = 0;
};

class OptionsTest : public ::testing::Test {
  protected:
    OptionsTest() : profile(dir.filePath(QStringLiteral("vireve.ini")).toStdString()) {}

    // Writes the settings file as given, one "key=value" per line.
    void writeSettings(const std::string& body) {
        std::ofstream out(profile.filePath(), std::ios::binary);
        out << "[VIREVE]\n" << body;
    }
    bool hasKey(const std::string& key) const {
        return profile.getString(key, "\x01missing", 600) != "\x01missing";
    }
    std::string value(const std::string& key) const {
        return profile.getString(key, "\x01missing", 600);
    }

    QTemporaryDir dir;
    platform::Profile profile;
    test_support::CheckedPrompts prompts;
    CountingTimer timer;
};

}  // namespace options
