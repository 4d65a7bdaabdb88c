/*
 * Checks that HeldMessages answers each prompt at once, keeps its text, and later hands the kept
 * texts to other prompts in the order they came.
 */
#include "platform/HeldMessages.h"

#include "fakes/FakeUserPrompts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillory {
namespace {

using ::testing::ElementsAre;

TEST(HeldMessagesTest, KeepsMessagesAndQuestionsInOrderUntilTheyAreShownOnce)
{
    HeldMessages held;
    held.ShowMessage("first");
    EXPECT_FALSE(held.AskOkCancel("a question")) << "a question is answered Cancel";
    EXPECT_FALSE(held.AskContinueStop({"not aligned", "go on?", "Continue", "Stop", "advice"})) << "answered Continue";
    held.ShowMessage("last");
    testing::FakeUserPrompts prompts;
    EXPECT_THAT(prompts.messages, ElementsAre());

    // Held questions arrive as plain messages with just their first text, since they were already
    // answered.
    held.ShowWith(prompts);
    EXPECT_THAT(prompts.messages, ElementsAre("first", "a question", "not aligned", "last"));
    EXPECT_THAT(prompts.questions, ElementsAre());
    held.ShowWith(prompts);
    EXPECT_EQ(prompts.messages.size(), 4u) << "shown twice";
}

}  // namespace
}  // namespace quillory
