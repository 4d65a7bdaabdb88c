/*
 * Draws masks of chosen pages through helper processes and hands each one over as an image, using
 * a PBM file in the folder as the go-between. One order is built per page, in the order of the
 * page numbers, so an index into the orders is also the index the receiver gets.
 */
#include "match/DrawnMasks.h"

#include "align/RawPbm.h"
#include "djvu/PageMasks.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace quillory {

void DrawPageMasks(const AppPaths& paths, const LanguageTable& language, const std::string& bookPath, std::size_t jobs,
    const std::vector<int>& pageNumbers, const std::function<int(int)>& factorOf, const std::string& folder,
    const std::function<void(std::size_t, const align::Image&)>& take)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);  // else each page fails with the helper's reason
    // The folder is joined to the file name as it is, so it must end in '/'.
    std::vector<MaskOrder> orders;
    for (const int page : pageNumbers)
        orders.push_back({page, factorOf(page), folder + std::to_string(page) + ".pbm"});
    // Parts as equal as the processes allow: the whole book is drawn before any scan is compared.
    const std::size_t processes = std::max<std::size_t>(jobs, 1);
    // Rounding up gives at most one part per process: 10 orders on 4 processes make parts of 3, 3,
    // 3 and 1.
    RenderPageMasks(paths, language, bookPath, orders, folder, processes, (orders.size() + processes - 1) / processes,
        [&](std::size_t begin, const std::vector<MaskAnswer>& answers) {
            for (std::size_t k = 0; k < answers.size(); ++k) {
                // Answers are counted from the start of their part, so `begin` leads back to the
                // order.
                const MaskOrder& order = orders[begin + k];
                if (answers[k].kind != MaskAnswer::Kind::Mask)
                    continue;
                if (const std::optional<align::Image> mask = align::ReadRawPbm(order.pbmPath))
                    take(begin + k, *mask);
                // Removed even when it could not be read, so that the files of a long book do not
                // pile up.
                std::filesystem::remove(order.pbmPath, ignored);
            }
        });
}

}  // namespace quillory
