// Scripted prompts for test fixtures: a test whose queued answer or file was
// never asked for fails at its end, since the question it was meant for never
// came (the code under test took another way than the test says).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/scripted_prompts.h"

namespace test_support {

class CheckedPrompts : public platform::ScriptedPrompts {
  public:
    ~CheckedPrompts() override {
        std::string asked;
        for (const std::string& text : messageTexts()) asked += "\n  \"" + text + "\"";
        EXPECT_FALSE(answersLeft()) << "answers were queued for questions never asked; asked:"
                                    << (asked.empty() ? std::string(" nothing") : asked);
    }
};

}  // namespace test_support
