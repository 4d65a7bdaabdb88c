#include "app/XdgShell.h"

#include "filelist/NamingRules.h"
#include "filelist/PathHelpers.h"
#include "tools/RunConsoleTool.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

namespace quillory {

namespace {

namespace fs = std::filesystem;

constexpr const char* kShell = "/bin/sh";

std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> items;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ':');) {
        if (!item.empty())
            items.push_back(item);
    }
    return items;
}

// The program's full path, looked for in the folders of PATH.
std::optional<std::string> FindProgram(const std::string& name)
{
    for (const std::string& folder : SplitList(EnvironmentValue("PATH"))) {
        std::string candidate = WithFinalSeparator(folder) + name;
        if (access(candidate.c_str(), X_OK) == 0 && !fs::is_directory(candidate))
            return candidate;
    }
    return std::nullopt;
}

// The MIME types under which a viewer for the document may be registered, by its extension.
std::vector<std::string> MimeTypesOf(const std::string& path)
{
    if (IsDjVuFileName(path))
        return {"image/vnd.djvu", "image/x-djvu"};
    std::string extension = ToLowerAscii(ExtensionOf(FileNameOf(path)));
    if (extension == "htm" || extension == "html")
        return {"text/html"};
    return {};
}

// What `xdg-mime query default` prints for the type, first line without blanks; empty when nothing.
std::string DefaultApplication(const std::string& xdgMime, const std::string& mimeType)
{
    ToolCommand query(xdgMime);
    query.Add("query").Add("default").Add(mimeType);
    const ToolRun run = RunConsoleTool(query);
    if (!run.Succeeded())
        return {};
    std::string answer = run.output.substr(0, run.output.find('\n'));
    answer.erase(answer.find_last_not_of(" \t\r") + 1);
    return answer;
}

// The folders that hold desktop files: $XDG_DATA_HOME (~/.local/share) and $XDG_DATA_DIRS, each + "applications".
std::vector<std::string> ApplicationFolders()
{
    std::string dataHome = EnvironmentValue("XDG_DATA_HOME");
    if (dataHome.empty() && !EnvironmentValue("HOME").empty())
        dataHome = EnvironmentValue("HOME") + "/.local/share";
    std::vector<std::string> dataFolders = SplitList(EnvironmentValue("XDG_DATA_DIRS"));
    if (dataFolders.empty())
        dataFolders = {"/usr/local/share", "/usr/share"};
    if (!dataHome.empty())
        dataFolders.insert(dataFolders.begin(), dataHome);

    std::vector<std::string> folders;
    for (const std::string& folder : dataFolders)
        folders.push_back(WithFinalSeparator(folder) + "applications/");
    return folders;
}

bool DesktopFileExists(const std::string& desktopFile)
{
    if (desktopFile.empty() || desktopFile.find('/') != std::string::npos)
        return false;
    for (const std::string& folder : ApplicationFolders()) {
        std::error_code error;
        if (fs::is_regular_file(folder + desktopFile, error))
            return true;
    }
    return false;
}

// Starts xdg-open on the path in the background; true when the shell that starts it ran.
bool StartDetached(const std::string& xdgOpen, const std::string& path)
{
    ToolCommand open(kShell);
    // The viewer is not the run's: it gets neither the run lock (descriptor 3) nor a signal when the run ends (a
    // parent-death signal is not inherited).
    open.Add("-c").Add("\"$0\" \"$1\" </dev/null >/dev/null 2>&1 3>&- &").AddPath(xdgOpen).AddPath(path);
    return RunConsoleTool(open).Succeeded();
}

bool HasDefaultApplication(const std::string& mimeType)
{
    std::optional<std::string> xdgMime = FindProgram("xdg-mime");
    return xdgMime && DesktopFileExists(DefaultApplication(*xdgMime, mimeType));
}

// What xdg-open falls back on for a web page, in its order: the desktop's default for web pages or for http,
// the BROWSER variable, then the browsers it knows by name. Without any it ends with status 3 and opens nothing.
bool BrowserIsSetUp()
{
    if (HasDefaultApplication("text/html") || HasDefaultApplication("x-scheme-handler/http"))
        return true;
    if (!EnvironmentValue("BROWSER").empty())
        return true;
    for (const char* browser :
        {"x-www-browser", "firefox", "iceweasel", "seamonkey", "mozilla", "epiphany", "konqueror", "chromium",
            "chromium-browser", "google-chrome", "www-browser", "links2", "elinks", "links", "lynx", "w3m"})
        if (FindProgram(browser))
            return true;
    return false;
}

}  // namespace

bool XdgShell::OpenDocument(const std::string& path)
{
    std::optional<std::string> xdgMime = FindProgram("xdg-mime");
    std::optional<std::string> xdgOpen = FindProgram("xdg-open");
    if (!xdgMime || !xdgOpen)
        return false;
    for (const std::string& mimeType : MimeTypesOf(path)) {
        std::string application = DefaultApplication(*xdgMime, mimeType);
        if (DesktopFileExists(application))
            return StartDetached(*xdgOpen, path);
    }
    return false;
}

bool XdgShell::OpenHelpPage(const std::string& path)
{
    std::optional<std::string> xdgOpen = FindProgram("xdg-open");
    return xdgOpen && BrowserIsSetUp() && StartDetached(*xdgOpen, path);
}

}  // namespace quillory
