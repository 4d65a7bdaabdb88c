#pragma once

#include "platform/FileDialogs.h"

#include <optional>
#include <string>
#include <vector>

namespace quillory::testing {

// Answers each dialog from a scripted result (nothing: the user cancelled) and records how it was opened.
class FakeFileDialogs : public FileDialogs {
public:
    struct Opening {
        std::string text;  // the filter or the prompt; empty for the DjVu dialog
        std::string startFolder;
    };

    std::optional<PickedFiles> OpenImageFiles(const std::string& filter, const std::string& startFolder) override
    {
        imageOpenings.push_back({filter, startFolder});
        return images;
    }
    std::optional<std::string> OpenDjVuFile(const std::string& startFolder) override
    {
        djvuOpenings.push_back({{}, startFolder});
        return djvuFile;
    }
    std::optional<std::string> BrowseForFolder(const std::string& prompt, const std::string& startFolder) override
    {
        folderOpenings.push_back({prompt, startFolder});
        return folder;
    }

    std::optional<PickedFiles> images;
    std::optional<std::string> djvuFile;
    std::optional<std::string> folder;
    std::vector<Opening> imageOpenings;
    std::vector<Opening> djvuOpenings;
    std::vector<Opening> folderOpenings;
};

}  // namespace quillory::testing
