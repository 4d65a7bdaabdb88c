/*
 * Runs JoinOutput on a second thread whose placement callback blocks on a future until Finish or
 * the destructor sets the promise.
 */
#include "djvu/EarlyJoin.h"

#include <utility>

namespace quillory {

EarlyJoin::EarlyJoin(const AppPaths& paths, const LanguageTable& language, JoinSource source, std::string outputPath)
    : m_placed(m_placement.get_future())
{
    m_join = std::jthread([this, paths, &language, source = std::move(source), outputPath = std::move(outputPath)] {
        m_written = JoinOutput(paths, language, m_messages, source, outputPath, [this] { return m_placed.get(); });
    });
}

EarlyJoin::~EarlyJoin()
{
    // An empty placement releases a callback still waiting; without it, destroying m_join would
    // wait for ever.
    if (!m_placementGiven)
        m_placement.set_value(std::nullopt);
}

std::optional<std::string> EarlyJoin::Finish(std::optional<OlderOutput> older, UserPrompts& prompts)
{
    m_placementGiven = true;
    m_placement.set_value(older);
    // The thread writes m_written and m_messages, so both are read only after this.
    m_join.join();
    if (!older)
        return std::nullopt;
    m_messages.ShowWith(prompts);
    return m_written;
}

}  // namespace quillory
