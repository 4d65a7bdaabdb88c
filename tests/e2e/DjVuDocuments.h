#pragma once

// Reading DjVu documents in e2e tests through DjVuLibre's own tools, and a few byte-level helpers.

#include "settings/SettingsStore.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace quillory::testing {

inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a tool of /usr/bin; a failure fails the test. Gives its standard output.
inline std::string Tool(const std::string& name, std::vector<std::string> args)
{
    args.insert(args.begin(), "/usr/bin/" + name);
    ProgramRun run = RunProgram(args);
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
    return run.out;
}

struct Component {
    int page = 0;  // 0 for a shared component or thumbnail
    std::string id;
};

// The components of a document in DIRM order, as `djvused -e ls` lists them.
inline std::vector<Component> ComponentsOf(const std::string& document)
{
    std::vector<Component> components;
    std::istringstream lines(Tool("djvused", {"-e", "ls", document}));
    static const std::regex line(R"(^\s*(\d*)\s+\S\s+\d+\s+(.*)$)");
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (!std::regex_match(text, match, line))
            continue;
        std::string id = match[2].str();
        for (const char* field : {" N=", " T="})  // a name or title after the id
            id = id.substr(0, id.find(field));
        components.push_back({match[1].str().empty() ? 0 : std::stoi(match[1].str()), id});
    }
    return components;
}

struct DocumentPageSize {
    int width = 0;
    int height = 0;
};

inline DocumentPageSize PageSizeOf(const std::string& document, int page)
{
    DocumentPageSize size;
    std::string text = Tool("djvused", {"-e", "select " + std::to_string(page) + "; size", document});
    std::sscanf(text.c_str(), "width=%d height=%d", &size.width, &size.height);
    return size;
}

// The index that SplitInto writes beside the components, under a name that no test's component has.
inline std::string SplitIndex(const std::string& folder)
{
    return folder + ".split-index.djvu";
}

// The document split by djvmcvt into `folder` (ending in '/'): one file per component, named by its id.
inline void SplitInto(const std::string& document, const std::string& folder)
{
    Tool("djvmcvt", {"-i", document, folder.substr(0, folder.size() - 1), SplitIndex(folder)});
}

struct IffChunk {
    std::string id;
    std::string data;
    bool operator==(const IffChunk&) const = default;
};

inline std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at)
{
    return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16
        | std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

// The chunks of a single-page file ("AT&T" FORM:DJVU), in file order.
inline std::vector<IffChunk> PageChunks(const std::string& bytes)
{
    std::vector<IffChunk> chunks;
    if (bytes.size() < 16 || bytes.compare(0, 4, "AT&T") != 0 || bytes.compare(12, 4, "DJVU") != 0) {
        ADD_FAILURE() << "not a single-page DjVu file";
        return chunks;
    }
    std::size_t end = 12 + BigEndianAt(bytes, 8);
    for (std::size_t at = 16; at + 8 <= end && at + 8 <= bytes.size();) {
        std::size_t size = BigEndianAt(bytes, at + 4);
        chunks.push_back({bytes.substr(at, 4), bytes.substr(at + 8, size)});
        at += 8 + size + (size & 1);
    }
    return chunks;
}

// The data of every chunk with that ID, joined in file order.
inline std::string JoinedData(const std::vector<IffChunk>& chunks, const std::string& id)
{
    std::string data;
    for (const IffChunk& chunk : chunks) {
        if (chunk.id == id)
            data += chunk.data;
    }
    return data;
}

struct Pixmap {
    int width = 0;
    int height = 0;
    std::string rgb;
};

// The pixels of a binary PPM of 8-bit samples.
inline Pixmap ParsedPpm(const std::string& bytes)
{
    Pixmap pixmap;
    int maxValue = 0;
    int consumed = 0;
    std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &pixmap.width, &pixmap.height, &maxValue, &consumed);
    pixmap.rgb = bytes.substr(std::size_t(consumed) + 1);
    return pixmap;
}

// A page rendered by ddjvu as a binary PPM, with extra options (-mode=..., -size=...).
inline Pixmap Rendered(const std::string& document, int page, std::vector<std::string> options)
{
    TempFolder out;
    options.insert(options.begin(), {"-format=ppm", "-page=" + std::to_string(page)});
    options.insert(options.end(), {document, out.str() + "page.ppm"});
    Tool("ddjvu", options);
    return ParsedPpm(out.Read("page.ppm"));
}

// The mean absolute difference of two pixmaps of one size, per colour sample (0 ... 255).
inline double MeanDifference(const Pixmap& a, const Pixmap& b)
{
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty())
        return 255;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        sum += std::abs(int(std::uint8_t(a.rgb[i])) - int(std::uint8_t(b.rgb[i])));
    return sum / double(a.rgb.size());
}

// The settings of a test's program folder: nothing is opened in a viewer, an output lies beside its target.
inline void WriteQuietSettings(const std::string& settingsPath)
{
    SettingsStore settings(settingsPath);
    settings.WriteInt(kSectionGeneral, "CheckOpenInserted", 0);
    settings.WriteInt(kSectionGeneral, "CheckOpenConverted", 0);
    settings.WriteInt(kSectionGeneral, "CheckOutputDesktop", 0);
}

}  // namespace quillory::testing
