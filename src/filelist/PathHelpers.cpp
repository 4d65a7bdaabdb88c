/*
 * Cuts paths and converts small texts purely as strings: the file system is not asked, so a folder
 * and a file of the same spelling are treated alike.
 */
#include "filelist/PathHelpers.h"

#include <algorithm>

namespace quillory {

std::string FileNameOf(const std::string& path)
{
    auto separator = path.rfind(kPathSeparator);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string ExtensionOf(const std::string& path)
{
    // The folder part is searched too, so "/a.b/c" gives "b/c".
    auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

std::string BaseNameOf(const std::string& path)
{
    // Cutting the folder off first keeps its dots out of the search: "/a.b/c" gives "c", and
    // "a.b.tif" gives "a.b".
    std::string name = FileNameOf(path);
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FolderOf(const std::string& path)
{
    auto separator = path.rfind(kPathSeparator);
    auto dot = path.rfind('.');
    // A dot behind the last separator marks a file name: "/in/p1.tif" gives "/in/". In "/in.d/sub"
    // the dot comes earlier, so the text is taken as a folder and gives "/in.d/sub/".
    if (separator != std::string::npos && dot != std::string::npos && separator < dot)
        return path.substr(0, separator + 1);
    if (dot != std::string::npos && separator == std::string::npos)
        return {};  // a bare file name: no folder part
    return WithFinalSeparator(path);
}

std::string WithFinalSeparator(std::string folder)
{
    // Empty text becomes "/", the root folder, so a caller that means "no folder" must not pass it
    // here. The empty test also guards back(), which needs a character.
    if (folder.empty() || folder.back() != kPathSeparator)
        folder += kPathSeparator;
    return folder;
}

std::string IntToText(int n)
{
    return std::to_string(n);
}

std::string ToLowerAscii(std::string text)
{
    // Only A to Z are changed, so the bytes of UTF-8 letters outside ASCII pass through intact and
    // the length stays the same.
    std::transform(text.begin(), text.end(), text.begin(),
        [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

}  // namespace quillory
