#pragma once

#include "app/AppPaths.h"
#include "djvu/JoinOutput.h"
#include "i18n/LanguageTable.h"
#include "platform/HeldMessages.h"
#include "platform/UserPrompts.h"

#include <future>
#include <optional>
#include <string>
#include <thread>

namespace quillory {

// An insertion's join started before the run's outcome is known, while its last pages are checked: it runs on a
// thread of its own with its messages held, and its file is placed or removed once the outcome is given.
class EarlyJoin {
public:
    EarlyJoin(const AppPaths& paths, const LanguageTable& language, JoinSource source, std::string outputPath);
    ~EarlyJoin();  // without an outcome given, the joined file is removed
    EarlyJoin(const EarlyJoin&) = delete;
    EarlyJoin& operator=(const EarlyJoin&) = delete;

    // Once the join has ended: its file placed as `older` says and its messages shown with `prompts`, the path
    // written as JoinOutput gives it; or, given nothing, the file removed and nothing shown or written.
    std::optional<std::string> Finish(std::optional<OlderOutput> older, UserPrompts& prompts);

private:
    std::promise<std::optional<OlderOutput>> m_placement;
    std::future<std::optional<OlderOutput>> m_placed;
    bool m_placementGiven = false;
    HeldMessages m_messages;
    std::optional<std::string> m_written;
    std::jthread m_join;  // last: it ends before the rest goes
};

}  // namespace quillory
