#include "tools/RunningTools.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

namespace quillory {

namespace {

std::mutex g_mutex;
std::vector<pid_t> g_running;  // ended tools are taken out by ForgetTool
bool g_endingBegun = false;

// A group some process of which still runs (or is not yet waited for).
bool GroupAlive(pid_t group)
{
    {
        std::lock_guard lock(g_mutex);
        if (std::find(g_running.begin(), g_running.end(), group) != g_running.end())
            return true;
    }
    return kill(-group, 0) == 0 || errno == EPERM;
}

void Signal(const std::vector<pid_t>& groups, int signalNumber)
{
    for (pid_t group : groups)
        kill(-group, signalNumber);
}

}  // namespace

pid_t StartRegisteredTool(const std::function<pid_t()>& spawn)
{
    std::lock_guard lock(g_mutex);
    if (g_endingBegun)
        return -1;
    pid_t tool = spawn();
    if (tool > 0)
        g_running.push_back(tool);
    return tool;
}

void ForgetTool(pid_t tool)
{
    std::lock_guard lock(g_mutex);
    g_running.erase(std::remove(g_running.begin(), g_running.end(), tool), g_running.end());
}

void EndRunningTools(std::chrono::milliseconds grace)
{
    std::vector<pid_t> groups;
    {
        std::lock_guard lock(g_mutex);
        g_endingBegun = true;
        groups = g_running;
    }
    Signal(groups, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    auto alive = [&] { return std::any_of(groups.begin(), groups.end(), GroupAlive); };
    while (alive() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<pid_t> left;
    std::copy_if(groups.begin(), groups.end(), std::back_inserter(left), GroupAlive);
    Signal(left, SIGKILL);
}

}  // namespace quillory
