#pragma once

#include <QTimer>

#include <deque>
#include <functional>
#include <utility>

namespace quillory::testing {

// What a user does while a modal dialog runs: steps that each wait (polled on the interface thread) until
// their condition holds, then act once, in order.
class InterfaceScript {
public:
    InterfaceScript()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            while (!m_steps.empty() && m_steps.front().first()) {
                auto act = std::move(m_steps.front().second);
                m_steps.pop_front();
                act();
            }
        });
        m_timer.start(2);
    }

    InterfaceScript& When(std::function<bool()> condition, std::function<void()> act)
    {
        m_steps.emplace_back(std::move(condition), std::move(act));
        return *this;
    }

    bool Done() const { return m_steps.empty(); }

private:
    std::deque<std::pair<std::function<bool()>, std::function<void()>>> m_steps;
    QTimer m_timer;
};

}  // namespace quillory::testing
