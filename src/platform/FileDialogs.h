#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillory {

// What an open-file dialog with multiple selection gave back.
struct PickedFiles {
    std::vector<std::string> paths;  // full paths, in the order the dialog returned them
    std::string firstEntry;  // their folder when several were picked, the file itself when one
};

// The file and folder dialogs of the main window. Each returns nothing when the user cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // filter: the choices in the "description|patterns|..." form; startFolder may be empty.
    virtual std::optional<PickedFiles> OpenImageFiles(const std::string& filter, const std::string& startFolder) = 0;
    virtual std::optional<std::string> OpenDjVuFile(const std::string& startFolder) = 0;
    virtual std::optional<std::string> BrowseForFolder(const std::string& prompt, const std::string& startFolder) = 0;
};

}  // namespace quillory
