/*
 * Makes the data of an all-black colour layer by running the encoder on a black image, and keeps
 * each result in memory for the next page of the same reduced size. One lock guards the results,
 * the error text and the two work files.
 */
#include "djvu/BlackForegrounds.h"

#include "djvu/PageAssembly.h"
#include "djvu/PageForm.h"
#include "djvu/ReadOnlyFile.h"
#include "tools/RunConsoleTool.h"

#include <cstdio>
#include <fstream>

namespace quillory {

BlackForegrounds::BlackForegrounds(std::string encoderPath, std::string workFolder)
    : m_encoderPath(std::move(encoderPath))
    , m_workFolder(std::move(workFolder))
{
}

std::optional<std::string> BlackForegrounds::For(int pageWidth, int pageHeight)
{
    // Held through the encoder run as well, because every call uses the same two file names.
    const std::lock_guard lock(m_lock);
    // Pages of different sizes whose sides reduce to the same numbers share one entry.
    const std::pair size {ReducedSide(pageWidth, kMaxFactor), ReducedSide(pageHeight, kMaxFactor)};
    if (auto made = m_made.find(size); made != m_made.end())
        return made->second;
    const std::string image = m_workFolder + "black.ppm";
    const std::string pic = m_workFolder + "black.djvu";
    {
        std::ofstream file(image, std::ios::binary | std::ios::trunc);
        file << "P6\n" << size.first << ' ' << size.second << "\n255\n";
        // Three zero bytes make one black pixel of a P6 image.
        file << std::string(3 * std::size_t(size.first) * std::size_t(size.second), '\0');
        if (!file.flush()) {
            m_error = "Cannot write " + image;
            return std::nullopt;
        }
    }
    ToolCommand command(m_encoderPath);
    command.Add("-slice").Add("100").AddPath(image).AddPath(pic);
    const ToolRun run = RunConsoleTool(command);
    std::remove(image.c_str());
    const std::string bytes = ReadWholeFile(pic).value_or(std::string());
    std::remove(pic.c_str());
    const std::optional<ParsedForm> form = ParseForm(bytes);
    const std::vector<std::string> background = form ? PicBackground(*form) : std::vector<std::string>();
    // Just one chunk is accepted, since only the first is kept. A failure is not remembered, so
    // the next call tries again.
    if (!run.Succeeded() || background.size() != 1) {
        m_error = command.CommandLineText() + " failed: " + run.output;
        return std::nullopt;
    }
    return m_made[size] = background[0];
}

std::string BlackForegrounds::error() const
{
    const std::lock_guard lock(m_lock);
    return m_error;
}

}  // namespace quillory
