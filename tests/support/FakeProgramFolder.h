#pragma once

#include "app/AppPaths.h"
#include "support/TempFolder.h"
#include "support/TextLines.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quillory::testing {

// A program folder in a temporary folder whose fi_c44 and djvm are scripts: each records its arguments
// (one line per run, every argument followed by '|') and writes its output file. fi_c44 fails with a chosen
// exit code for a chosen image name, holds on chosen images until it is ended, and asked to align, refuses chosen
// images; djvm ends with a chosen status.
class FakeProgramFolder {
public:
    FakeProgramFolder()
        : paths(AppPaths::ForProgramFolder(folder.str()))
    {
        WriteScript("fi_c44", R"SH(#!/bin/sh
here=$(dirname "$0")
line=$(printf '%s|' "$@"); printf '%s\n' "$line" >> "$here/fi_c44.log"  # one write: encoders run at once
for argument; do source=$pic; pic=$argument; done
failure="$here/fail/$(basename "$source")"
if [ -e "$failure" ]; then exit "$(cat "$failure")"; fi
if [ -e "$here/hold/$(basename "$source")" ]; then
    cut -d' ' -f5 /proc/$$/stat > "$here/holding.new" && mv "$here/holding.new" "$here/holding"
    i=0; while [ $i -lt 6000 ]; do sleep 0.01; i=$((i+1)); done  # a minute at most, then it goes on
fi
case "$line" in *"-align|"*)
    refusal="$here/refuse/$(basename "$source")"
    if [ -e "$refusal" ]; then echo "fi_c44: not aligned: confidence $(cat "$refusal"), below 6.0" >&2; exit 3; fi
    echo "fi_c44: aligned: shift 1.50 -2.00 turn 0.300 scale 2.00000 confidence 20.0" >&2;;
esac
printf 'pic of %s\n' "$source" > "$pic"
)SH");
        WriteScript("djvm", R"SH(#!/bin/sh
here=$(dirname "$0")
printf '%s|' "$@" >> "$here/djvm.log"; echo >> "$here/djvm.log"
if [ -e "$here/djvm.exit" ]; then exit "$(cat "$here/djvm.exit")"; fi
printf 'view\n' > "$2"
)SH");
        std::filesystem::create_directories(folder.path() / "help");
        std::filesystem::create_directories(folder.path() / "languages");
    }

    // The encoder exits with `exitCode` for images of this file name.
    void FailEncoding(const std::string& imageName, int exitCode) const
    {
        folder.Write("fail/" + imageName, std::to_string(exitCode & 0xff));  // -2 is 254 to the shell
    }
    // Asked to align images of this file name, the encoder refuses them with this confidence, as fi_c44 does a scan
    // that does not match its page; it aligns every other image.
    void RefuseAlignment(const std::string& imageName, const std::string& confidence) const
    {
        folder.Write("refuse/" + imageName, confidence);
    }
    // The encoder, on images of this file name, says that it holds (EncoderHolds) and waits to be ended: a minute
    // at most, then it makes the pic, so that a test whose stop does not come fails rather than hangs.
    void HoldEncoding(const std::string& imageName) const { folder.Write("hold/" + imageName, ""); }
    bool EncoderHolds() const { return std::filesystem::exists(folder.path() / "holding"); }
    // The process group of the encoder that holds.
    int HeldEncoderGroup() const { return std::stoi(folder.Read("holding")); }
    void SetDjvmExit(int exitCode) const { folder.Write("djvm.exit", std::to_string(exitCode & 0xff)); }

    std::vector<std::string> EncoderCalls() const { return Lines(folder.Read("fi_c44.log")); }
    std::vector<std::string> DjvmCalls() const { return Lines(folder.Read("djvm.log")); }

    TempFolder folder;
    AppPaths paths;

private:
    void WriteScript(const std::string& name, const std::string& text) const
    {
        std::filesystem::permissions(folder.Write(name, text), std::filesystem::perms::owner_all);
    }
};

}  // namespace quillory::testing
