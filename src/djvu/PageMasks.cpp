/*
 * Runs the djvupagemask tool over parts of a list of orders and reads the answer file its
 * processes write. A part has its own process and numbered answer file, and a line's number counts
 * from the start of that part, so parts write nothing in common. The form of RenderPageMasks that
 * returns a vector is built on the callback form and puts the parts back in order.
 */
#include "djvu/PageMasks.h"

#include "tools/RunConsoleTool.h"
#include "tools/ToolFailure.h"
#include "tools/ToolParts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace quillory {

namespace {

// A line "N<tab>mask<tab>HASH", "N<tab>none" or "N<tab>error<tab>REASON" into answers[N - 1].
void TakeAnswerLine(const std::string& line, std::vector<MaskAnswer>& answers)
{
    const std::size_t tab = line.find('\t');
    // Text without leading digits gives 0, refused below like a place past the end. A line of 2,
    // mask and ab12 between tabs gives place 2, kind "mask" and value "ab12", stored in
    // answers[1].
    const std::size_t place = std::strtoul(line.c_str(), nullptr, 10);
    if (tab == std::string::npos || place < 1 || place > answers.size())
        return;
    const std::string rest = line.substr(tab + 1);
    const std::size_t second = rest.find('\t');
    const std::string kind = rest.substr(0, second);
    const std::string value = second == std::string::npos ? std::string() : rest.substr(second + 1);
    MaskAnswer& answer = answers[place - 1];
    if (kind == "mask" && !value.empty())
        answer = {MaskAnswer::Kind::Mask, value, {}};
    else if (kind == "none")
        answer = {MaskAnswer::Kind::NoMask, {}, {}};
    else if (kind == "error")
        answer = {MaskAnswer::Kind::Failed, {}, value};
}

// Renders orders [begin, end) in one process; one answer each.
std::vector<MaskAnswer> RenderPart(const KeptTexts& kept, const std::string& tool, const std::string& documentPath,
    const std::vector<MaskOrder>& orders, const std::string& answersPath, std::size_t begin, std::size_t end)
{
    ToolCommand command(tool);
    command.AddPath(documentPath).AddPath(answersPath);
    for (std::size_t i = begin; i < end; ++i) {
        const MaskOrder& order = orders[i];
        command.Add(std::to_string(order.pageNumber) + ":" + std::to_string(order.factor) + ":" + order.pbmPath);
    }
    std::error_code ignored;
    // An old file left here would be read as this run's answers if the process ended before
    // writing its own.
    std::filesystem::remove(answersPath, ignored);  // an answer file is this run's only
    const ToolRun run = RunConsoleTool(command);
    std::vector<MaskAnswer> answers(end - begin);
    // Read before the run's success is looked at, so that answers written ahead of a failure are
    // kept. Only failed orders without a reason of their own then take the failure's text.
    std::ifstream file(answersPath);
    for (std::string line; std::getline(file, line);)
        TakeAnswerLine(line, answers);
    if (run.Succeeded())
        return answers;
    const std::string failure = ToolFailureText(kept, tool, run, documentPath);
    for (MaskAnswer& answer : answers) {
        if (answer.kind == MaskAnswer::Kind::Failed && answer.reason.empty())
            answer.reason = failure;
    }
    return answers;
}

}  // namespace

void RenderPageMasks(const AppPaths& paths, const LanguageTable& language, const std::string& documentPath,
    const std::vector<MaskOrder>& orders, const std::string& answerFolder, std::size_t jobs, std::size_t pagesAProcess,
    const PartAnswered& answered)
{
    const std::string tool = paths.ToolPath("djvupagemask");
    KeptTexts kept;
    kept.Load(language);
    RunInPartsOf(orders.size(), pagesAProcess, jobs, [&](std::size_t part, std::size_t begin, std::size_t end) {
        // answerFolder is joined as it is, so it must end with a separator; part counts from 0,
        // the file names from 1.
        answered(begin,
            RenderPart(kept, tool, documentPath, orders, answerFolder + "answers" + std::to_string(part + 1) + ".txt",
                begin, end));
    });
}

std::vector<MaskAnswer> RenderPageMasks(const AppPaths& paths, const LanguageTable& language,
    const std::string& documentPath, const std::vector<MaskOrder>& orders, const std::string& answerFolder,
    std::size_t jobs)
{
    std::vector<MaskAnswer> answers(orders.size());
    // The upper bound is at least 1, as std::clamp needs, and so is the divisor below. 10 orders
    // with 4 jobs make parts of (10 + 3) / 4 = 3 orders: 3, 3, 3 and 1.
    const std::size_t processes = std::clamp<std::size_t>(jobs, 1, std::max<std::size_t>(orders.size(), 1));
    RenderPageMasks(paths, language, documentPath, orders, answerFolder, processes,
        (orders.size() + processes - 1) / processes, [&](std::size_t begin, const std::vector<MaskAnswer>& part) {
            // Parts fill separate ranges of a vector sized beforehand, so their threads need no
            // lock.
            std::copy(part.begin(), part.end(), answers.begin() + std::ptrdiff_t(begin));
        });
    return answers;
}

}  // namespace quillory
