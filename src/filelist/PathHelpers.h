#pragma once

#include <string>

namespace quillory {

inline constexpr char kPathSeparator = '/';

// The text after the last separator; the whole text when there is none.
std::string FileNameOf(const std::string& path);
// The text after the last '.', case unchanged; the whole text when there is no '.'.
std::string ExtensionOf(const std::string& path);
// FileNameOf(path) cut before its last '.'; unchanged when it holds no '.'.
std::string BaseNameOf(const std::string& path);
// When the last separator stands before the last '.': the text up to and including that separator;
// otherwise the whole text with a separator appended unless it already ends in one.
std::string FolderOf(const std::string& path);
// The folder with a final separator.
std::string WithFinalSeparator(std::string folder);
std::string IntToText(int n);
// ASCII letters mapped to lower case; other bytes unchanged.
std::string ToLowerAscii(std::string text);

}  // namespace quillory
