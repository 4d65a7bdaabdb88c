#pragma once

#include <string>
#include <vector>

namespace quillory {

// One run of a console tool as an argument vector: the tool path, then its arguments. Each argument
// reaches the tool unchanged; CommandLineText() renders the quoted one-line form for tests and messages.
class ToolCommand {
public:
    explicit ToolCommand(std::string toolPath);

    // A plain argument, rendered as it is.
    ToolCommand& Add(std::string text);
    // A path argument, rendered in double quotes.
    ToolCommand& AddPath(std::string path);
    // `prefix` joined to a path in one argument ("BG44=" + path), rendered as prefix"path".
    ToolCommand& AddPrefixedPath(std::string prefix, std::string path);
    // One more blank before the next argument in the rendered line.
    ToolCommand& AddBlank();

    const std::string& toolPath() const;
    // argv[0] is the tool path.
    std::vector<std::string> Argv() const;
    // "\"tool\" -slice 70 \"src\" \"pic\"": the tool path and path arguments quoted, single blanks between
    // arguments unless AddBlank asked for more.
    std::string CommandLineText() const;
    // The paths of the path arguments, in order.
    std::vector<std::string> Paths() const;

private:
    struct Argument {
        std::string text;
        std::string rendered;
        std::string path;  // empty for a plain argument
    };
    std::string m_toolPath;
    std::vector<Argument> m_arguments;
    int m_pendingBlanks = 0;
};

}  // namespace quillory
