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
    held.ShowMessage("last");
    testing::FakeUserPrompts prompts;
    EXPECT_THAT(prompts.messages, ElementsAre());

    held.ShowWith(prompts);
    EXPECT_THAT(prompts.messages, ElementsAre("first", "a question", "last"));
    EXPECT_THAT(prompts.questions, ElementsAre());
    held.ShowWith(prompts);
    EXPECT_EQ(prompts.messages.size(), 3u) << "shown twice";
}

}  // namespace
}  // namespace quillory
