#include "tools/RunningTools.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace quillory {

namespace {

// Starts hold it shared, so that tools start at once from several threads (a start waits until the child has
// executed its program); EndRunningTools holds it alone to begin, once every start in progress has registered.
std::shared_mutex g_starting;
bool g_endingBegun = false;  // written with g_starting held alone
std::mutex g_mutex;
std::vector<pid_t> g_running;  // ended tools are taken out by ForgetTool
int g_shared = -1;  // written with g_starting held alone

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

pid_t StartRegisteredTool(const std::function<pid_t(int sharedFd)>& spawn)
{
    std::shared_lock starting(g_starting);
    if (g_endingBegun)
        return -1;
    pid_t tool = spawn(g_shared);
    if (tool > 0) {
        std::lock_guard lock(g_mutex);
        g_running.push_back(tool);
    }
    return tool;
}

void ForgetTool(pid_t tool)
{
    std::lock_guard lock(g_mutex);
    g_running.erase(std::remove(g_running.begin(), g_running.end(), tool), g_running.end());
}

void ShareWithTools(int descriptor)
{
    std::unique_lock starting(g_starting);
    g_shared = descriptor;
}

void StopSharingWithTools(int descriptor)
{
    std::unique_lock starting(g_starting);
    if (g_shared == descriptor)
        g_shared = -1;
}

void EndRunningTools(std::chrono::milliseconds grace)
{
    {
        std::unique_lock starting(g_starting);
        g_endingBegun = true;
    }
    std::vector<pid_t> groups;
    {
        std::lock_guard lock(g_mutex);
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
